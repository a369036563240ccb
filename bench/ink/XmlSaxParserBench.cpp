#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "ink/formats/XmlSaxParser.h"

// Tokenizer throughput on a generated pen document shaped like the XML pen
// files: many small elements with numeric attributes, some text and comments.

namespace {

std::string MakePenDocument(int strokeCount, int pointsPerStroke)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 20000);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- generated -->\n<document version=\"2.0\">\n";
    for (int s = 0; s < strokeCount; ++s) {
        xml += "  <stroke id=\"" + std::to_string(s) + "\" color='#0000b0' width=\"3\">\n";
        xml += "    <name>stroke &amp; pen " + std::to_string(s) + "</name>\n";
        for (int i = 0; i < pointsPerStroke; ++i) {
            xml += "    <point x=\"" + std::to_string(coordinate(random)) + "\" y=\"" +
                   std::to_string(coordinate(random)) + "\" t=\"" + std::to_string(s * 1000 + i) + "\"/>\n";
        }
        xml += "  </stroke>\n";
    }
    xml += "</document>\n";
    return xml;
}

class CountingHandler : public XmlSaxParser {
public:
    std::int64_t events = 0;

protected:
    void OnStartElement(std::string_view) override { ++events; }
    void OnAttribute(std::string_view, std::string_view) override { ++events; }
    void OnEndElement(std::string_view) override { ++events; }
    void OnText(std::string_view) override { ++events; }
};

void BM_XmlSaxParserThroughput(benchmark::State& state)
{
    const std::string xml = MakePenDocument(static_cast<int>(state.range(0)), 100);
    for (auto _ : state) {
        std::istringstream in(xml);
        CountingHandler handler;
        handler.Parse(in);
        benchmark::DoNotOptimize(handler.events);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
    state.counters["MB"] = static_cast<double>(xml.size()) / 1e6;
}
BENCHMARK(BM_XmlSaxParserThroughput)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
