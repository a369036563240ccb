#pragma once

// The hints of the document's view update (CQuilloraTavloDoc::viewsUpdate).
inline constexpr int kHintDocumentChanged = 0;
inline constexpr int kHintPageSizeChanged = 1;  // after every undo and redo
inline constexpr int kHintPageAction = 2;       // value 4 x page + 5 + kind
inline constexpr int kHintSetScale = 3;
inline constexpr int kHintFitPage = 4;
inline constexpr int kHintEnlarge = 5;
inline constexpr int kHintReduce = 6;
inline constexpr int kHintRedraw = 7;           // page navigation, insert, remove
