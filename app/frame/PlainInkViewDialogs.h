#pragma once

#include <QDialog>

#include "app/views/InkViewPeers.h"

// The ink view's conversion dialogs until the conversion settings dialogs are
// part of the program: boxes with OK and Cancel that keep the settings as they
// were proposed.
class PlainInkViewDialogs final : public InkViewDialogs {
public:
    PlainInkViewDialogs();
    QDialog& AreaDialog() override { return area_; }
    void SetAreaDialogFrom(const AreaSettings& settings) override { settings_ = settings; }
    AreaSettings AreaDialogSettings() const override { return settings_; }
    QDialog& ConversionDialog() override { return conversion_; }
    void SetConversionPages(int, int) override {}

private:
    QDialog area_;
    QDialog conversion_;
    AreaSettings settings_;
};
