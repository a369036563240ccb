/*
 * Runs a real correction view and document with scripted prompts and a fake frame, and lets tests
 * drive it by mouse events. A test takes a client position from ClientOf or LineCentre, sends
 * Press, Move, Release or Click, and then looks at the selection, the layout, the history size or
 * the recorded hints. Menus do not pop up: their contents are recorded and menuPick decides the
 * answer.
 */
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "app/document/ContentLayerOperations.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/views/CorrectionView.h"
#include "document/DocumentFixture.h"
#include "fakes/FakeFrameServices.h"
#include "fakes/ScriptedPrompts.h"
#include "ink/text/NumberText.h"
#include "recognition/content/ContentLayer.h"
#include "support/CorrectionPageContent.h"
#include "support/ShellTestFolders.h"

// The correction view over a document of ContentLayers whose first page holds
// CorrectionPageText, fitted into a 416 x 586 window and painted once (so the
// layout exists for the hit tests).
class CorrectionViewTest : public ShellTestFolders {
protected:
    void SetUp() override
    {
        ShellTestFolders::SetUp();
        doc = std::make_unique<CQuilloraTavloDoc>(prompts, ContentLayer::Factory(),
                                                  std::make_unique<ContentLayerOperations>());
        doc->SetJobOwner(&job);
        // Connected before the view, so a hint is recorded before the view reacts to it.
        QObject::connect(doc.get(), &CQuilloraTavloDoc::viewsUpdate,
                         [this](int hint, int value) { hints.emplace_back(hint, value); });
        FillPage(0);
        view = std::make_unique<CCorrectionView>(*doc, prompts, &frame);
        QObject::connect(doc.get(), &CQuilloraTavloDoc::viewsUpdate, view.get(), &CCorrectionView::OnUpdate);
        // Texts and check marks are copied out, so tests can look at them after the menu is gone.
        view->SetMenuRunner([this](QMenu& menu, const QPoint&) -> QAction* {
            ++menusOpened;
            menuTexts.clear();
            menuChecked.clear();
            for (QAction* action : menu.actions()) {
                menuTexts.push_back(action->text());
                menuChecked.push_back(action->isChecked());
            }
            const QList<QAction*> actions = menu.actions();
            // The default -1, or an index past the end, returns null, as a menu closed without a
            // choice does. Separators count, because actions() lists them too.
            return menuPick >= 0 && menuPick < actions.size() ? actions[menuPick] : nullptr;
        });
        view->resize(416, 586);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        doc->UpdateAllViews(0);
        // Delivers the pending paint, which builds the layout that the helpers below read.
        QApplication::processEvents();
        // Drops the hints from setting up, so a test sees only its own.
        hints.clear();
    }

    void TearDown() override
    {
        // The view refers to the document, so it goes first; the folders go last, when nothing
        // uses them.
        view.reset();
        doc.reset();
        ShellTestFolders::TearDown();
    }

    void FillPage(int page)
    {
        // A failed ASSERT leaves only FillPage, and the caller carries on.
        ASSERT_TRUE(ReadCorrectionPage(Layer(page)));
    }

    ContentLayer& Layer(int page = 0)
    {
        return *ContentLayerOperations::LayerOf(doc->Pages().Page(static_cast<std::size_t>(page))->Content());
    }
    ContentLayout& Layout() { return Layer().Layout(); }
    int Actions() const { return static_cast<int>(doc->History().Size()); }

    QPoint ClientOf(Point page) const { return view->PageToClient(page); }
    // The centre of a text line's laid-out box in client pixels.
    QPoint LineCentre(int line)
    {
        // at() throws for a line that the layout does not have.
        const Box2d box = Layout().Lines().at(static_cast<std::size_t>(line)).box;
        return ClientOf(Point{static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2)});
    }
    std::vector<bool> Selected()
    {
        // Flags follow the layout's line order, so index i is the line that LineCentre(i) points
        // at.
        std::vector<bool> flags;
        for (const LayoutTextLine& line : Layout().Lines()) {
            flags.push_back(line.selected != 0);
        }
        return flags;
    }

    void Mouse(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = view->viewport();
        QMouseEvent event(type, QPointF(point), target->mapToGlobal(QPointF(point)), button, buttons, modifiers);
        // sendEvent delivers at once, so the effects can be checked on the next line. The target
        // is the viewport, where a scroll area receives its mouse input.
        QApplication::sendEvent(target, &event);
    }
    void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    // A move is caused by no button but reports the left one as held, which makes it a drag; a
    // release is the reverse.
    void Move(QPoint to) { Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton); }
    void Release(QPoint at) { Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(at, modifiers);
        // The modifiers go with the press only.
        Release(at);
    }

    // These stand before doc and view, which use them, so they are destroyed after them even if
    // TearDown did not reset the pointers.
    ScriptedPrompts prompts;
    FakeJobOwner job;
    FakeFrameServices frame;
    std::unique_ptr<CQuilloraTavloDoc> doc;
    std::unique_ptr<CCorrectionView> view;
    std::vector<std::pair<int, int>> hints;

    int menuPick = -1;
    int menusOpened = 0;
    std::vector<QString> menuTexts;
    std::vector<bool> menuChecked;
};
