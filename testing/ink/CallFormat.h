#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ink/Geometry.h"

// Formats recorded calls as "Name(arg, arg, ...)" so tests compare call logs as
// plain strings. Numbers use the shortest text that reads back exactly (3, 2.5,
// 0.1); text arguments are quoted, with non-ASCII units as \uXXXX.
namespace call_format {

std::string Number(double value);
std::string Integer(std::int64_t value);
std::string Hex(std::uint32_t value);
std::string Bool(bool value);
std::string Text(const std::u16string& text);
std::string Points(const Point* points, int count);
std::string Points(const PointF* points, int count);
std::string Call(std::string_view name, std::initializer_list<std::string> arguments);

}  // namespace call_format
