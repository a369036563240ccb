#pragma once

class PageCollection;

// What every load does once its reader has succeeded, whatever the format.

// Makes a loaded document one that saves and loads again: strokes without
// points are dropped, a pen width or height that is not a positive finite
// number becomes 1.0, and a page width or height <= 0 becomes the points'
// right or bottom plus 32 (2100 or 2970 when that is still <= 0 or there are no
// points).
void CleanUpLoadedDocument(PageCollection& loaded);

// Cleans `loaded` up and puts it into `open`: appended when `append` is set and
// `open` holds content (its pages moved to the end, the page size the larger of
// both, paper style and language kept), else swapped in (the old pages leave
// with `loaded`). False, with both untouched, when `loaded` has no page.
bool CommitLoadedDocument(PageCollection& open, PageCollection& loaded, bool append);
