#pragma once

#include "ink/AreaSettings.h"

class AutoReplacementTable;
class ContentLayer;
class PageAreaList;
class SegmentedInk;
class StepCallback;
struct StrokeList;

// Converts the ink of one page into a fresh layer: the areas from the last to
// the first each take the untaken strokes inside them and convert them by their
// effective mode, then the strokes outside every area convert by the global
// settings. Translucent strokes, and strokes of ignored or formatted-text areas,
// are converted nowhere. The layer's font size becomes the mean of the areas'
// size estimates. The progress ink shows the layout analysis while it runs.
// Polls the step callback between steps; false as soon as it answers false (the
// layer then holds what was added so far and is meant to be dropped).
bool RecognizePage(const PageAreaList& areas, const StrokeList& strokes, SegmentedInk& progressInk, ContentLayer& out,
                   StepCallback& step, const AreaSettings& defaults, const LanguageInstalledTest& isLanguageInstalled);

// The same, with the languages installed in the program folder.
bool RecognizePage(const PageAreaList& areas, const StrokeList& strokes, SegmentedInk& progressInk, ContentLayer& out,
                   StepCallback& step, const AreaSettings& defaults);

// Converts the strokes of one area ink by the mode of the settings (0 text, 1
// text and free drawings, 2 and 7 text with shapes, 3 and 6 shapes; 6 and 7
// prefer a shape to a free drawing) and adds the results to the layer. Modes
// 0, 1, 2 and 7 add one writing-size estimate to the sum and count. Other
// modes, and an empty ink, change nothing. False when the step callback stopped it.
bool RecognizeAreaGroup(SegmentedInk& areaInk, SegmentedInk& progressInk, ContentLayer& out, StepCallback& step,
                        const AreaSettings& settings, double& sizeSum, int& sizeCount,
                        const AutoReplacementTable& replacements);
