#pragma once

#include "ink/AreaSettings.h"

class Canvas;
class QDialog;
class SegmentedInk;

// The running recognition as the ink view sees it (the job itself belongs to
// the conversion commands). Its intermediate state may be read only while the
// worker waits for a repaint, which the atomic painting flag tells.
class InkViewJob {
public:
    virtual ~InkViewJob() = default;
    virtual bool IsPainting() const = 0;
    virtual const SegmentedInk& Segmented() const = 0;
    // The converted content found so far, drawn over the ink.
    virtual void DrawResultOverInk(Canvas& canvas) = 0;
};

// The conversion dialogs the ink view runs, kept for its lifetime so their
// choices last between uses. The view runs them through UserPrompts::Exec.
class InkViewDialogs {
public:
    virtual ~InkViewDialogs() = default;
    // The area settings dialog; a new area is proposed with what it showed last.
    virtual QDialog& AreaDialog() = 0;
    virtual void SetAreaDialogFrom(const AreaSettings& settings) = 0;
    virtual AreaSettings AreaDialogSettings() const = 0;
    // The global conversion settings dialog, with the page range it offers.
    virtual QDialog& ConversionDialog() = 0;
    virtual void SetConversionPages(int currentPage, int pageCount) = 0;
};
