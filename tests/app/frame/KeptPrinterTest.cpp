// The application keeps one printer: print setup edits it, and the three
// views print and preview with it, so what the user chose holds everywhere
// and for the next print. Printing without the dialog uses it as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <QApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>

#include "app/document/CommandIds.h"
#include "app/document/ContentLayerOperations.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/editor/CEditorView.h"
#include "app/frame/ProgramStartup.h"
#include "app/frame/QuilloraTavloApp.h"
#include "app/views/CorrectionView.h"
#include "app/views/InkView.h"
#include "frame/ProgramWindowFixture.h"
#include "document/DocumentFixture.h"
#include "fakes/FakeMachineStore.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/RecordingLauncher.h"
#include "fakes/ScriptedPrompts.h"
#include "recognition/content/ContentLayer.h"
#include "views/PdfPageCount.h"

namespace {

class KeptPrinterTest : public ProgramWindowFixture {
protected:
    // Makes the view the active one, showing it in the right half if need be.
    // A closed dialog may leave the frame inactive, where focus goes unnoticed.
    void Focus(QWidget* view)
    {
        frame->activateWindow();
        QApplication::processEvents();
        if ((view == editor) != frame->IsEditorShown() && view != &frame->InkView()) {
            frame->SwapLowerView();
            QApplication::processEvents();
        }
        view->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(frame->ActiveView(), view);
    }

    // The user turns the paper to landscape in print setup and confirms; the
    // dialog applies its choices to the printer it was opened on.
    void ChooseLandscapeInPrintSetup()
    {
        prompts.PlayDialog([](QDialog& dialog) {
            auto& setup = dynamic_cast<QPageSetupDialog&>(dialog);
            setup.printer()->setPageOrientation(QPageLayout::Landscape);
            dialog.accept();
        });
        EXPECT_TRUE(frame->RouteCommand(command::kPrintSetup));
    }

};

TEST_F(KeptPrinterTest, PrintSetupReachesThePrintAndPreviewOfEveryView)
{
    ChooseLandscapeInPrintSetup();
    ASSERT_EQ(app->Printer().pageLayout().orientation(), QPageLayout::Landscape);

    // The printer each dialog opens on, as the user would see it.
    const auto printerOf = [this](int id) {
        QPrinter* printer = nullptr;
        prompts.PlayDialog([&printer](QDialog& dialog) {
            if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                printer = print->printer();
            } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog)) {
                printer = preview->printer();
            }
            dialog.reject();
        });
        EXPECT_TRUE(frame->RouteCommand(id));
        return printer;
    };
    const std::pair<const char*, QWidget*> views[] = {
        {"ink", &frame->InkView()}, {"editor", editor}, {"correction", correction}};
    for (const auto& [name, view] : views) {
        Focus(view);
        for (const int id : {command::kPrint, command::kPrintPreview}) {
            QPrinter* printer = printerOf(id);
            EXPECT_EQ(printer, &app->Printer()) << name << " " << id;
            if (printer != nullptr) {
                EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape) << name << " " << id;
            }
        }
    }
}

TEST_F(KeptPrinterTest, PrintDirectPrintsEveryPageOnTheSetUpPrinterWithoutAsking)
{
    doc->OnInsertPage();
    doc->OnInsertPage();
    QPrinter& printer = app->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    ChooseLandscapeInPrintSetup();

    const std::pair<const char*, QWidget*> views[] = {{"ink", &frame->InkView()}, {"correction", correction}};
    for (const auto& [name, view] : views) {
        Focus(view);
        doc->OnFirstPage();
        const std::filesystem::path pdf = Root() / (std::string(name) + ".pdf");
        printer.setOutputFileName(QString::fromStdString(pdf.string()));

        // No dialog is scripted: one would fail the test.
        ASSERT_TRUE(frame->RouteCommand(command::kPrintDirect)) << name;
        EXPECT_EQ(PdfPageCount(pdf), 3) << name;
        const PdfSheetSize sheet = PdfFirstSheetSize(pdf);
        EXPECT_GT(sheet.width, sheet.height) << name;
        EXPECT_EQ(doc->GetCurrentPageIndex(), 2) << name;
    }

    // The editor has no such command, and while a job runs nothing prints.
    const std::filesystem::path unwritten = Root() / "unwritten.pdf";
    printer.setOutputFileName(QString::fromStdString(unwritten.string()));
    Focus(editor);
    EXPECT_FALSE(frame->RouteCommand(command::kPrintDirect));
    Focus(&frame->InkView());
    job.converting = true;
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->RouteCommand(command::kPrintDirect));
    EXPECT_FALSE(std::filesystem::exists(unwritten));
}

TEST_F(KeptPrinterTest, TheEditorsPrintStartsAfreshAndLeavesThePrintersMargins)
{
    QPrinter& printer = app->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::filesystem::path pdf = Root() / "editor.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageMargins(QMarginsF(7, 8, 9, 10), QPageLayout::Millimeter);
    // The range an earlier print dialog left on the printer.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    editor->setPlainText(QStringLiteral("line\n").repeated(300));
    Focus(editor);
    prompts.PlayDialog([](QDialog& dialog) { dialog.accept(); });
    ASSERT_TRUE(frame->RouteCommand(command::kPrint));

    EXPECT_GT(PdfPageCount(pdf), 2);
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), 7, 0.01);
    EXPECT_NEAR(margins.top(), 8, 0.01);
    EXPECT_NEAR(margins.right(), 9, 0.01);
    EXPECT_NEAR(margins.bottom(), 10, 0.01);
}

}  // namespace
