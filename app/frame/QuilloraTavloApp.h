#pragma once

#include <memory>

#include <QObject>
#include <QStringList>

#include "app/document/ContentOperations.h"
#include "app/frame/CommandLine.h"
#include "app/frame/CommandTarget.h"
#include "app/frame/MainFrame.h"
#include "ink/PageCollection.h"

class CQuilloraTavloDoc;
class MachineStore;
class CommandChain;
class EditorDocumentText;
class ProgramConversion;
class ProgramExports;
class ProcessLauncher;
class QPrinter;
class RecentFileList;
class SettingsStore;
class UserPrompts;

// The desktop seams the application object runs on.
struct AppPeers {
    UserPrompts& prompts;
    SettingsStore& settings;
    const MachineStore& machine;
    ProcessLauncher& launcher;
};

// The application: start-up from the command line, the document and the main
// frame, and the application-wide commands (About, File Open, the personal
// dictionary, help, preferences, print setup, new).
class CQuilloraTavloApp final : public QObject, public CommandTarget {
    Q_OBJECT

public:
    static constexpr int kRecentFileCount = 4;

    explicit CQuilloraTavloApp(AppPeers peers, RightPaneViews views = {}, PageContentFactory makeContent = {},
                               std::unique_ptr<ContentOperations> operations = {});
    ~CQuilloraTavloApp() override;

    // Runs the start-up over the arguments after the program name (Qt's own
    // options already taken out). False ends the program at once.
    bool InitInstance(const QStringList& arguments);

    // The file extensions the document opens, lower case without the dot.
    const QStringList& ImportableExtensions() const { return importableExtensions_; }
    CQuilloraTavloDoc* Document() const { return document_.get(); }
    CMainFrame* MainFrame() const { return frame_.get(); }
    const CommandLineOptions& Options() const { return options_; }
    // The one printer: print setup edits it, and the views print and preview
    // with it. Made on first use: finding the system's default printer can
    // take a while, and most sessions never print.
    QPrinter& Printer() const;

    // Asks for files and opens them, sorted by code units, as one row.
    void OnFileOpen();

    bool HandlesCommand(int id) const override;
    void OnCommand(int id) override;

private:
    // Hands the printer to the ink view and the right half's views.
    void SharePrinter();

    AppPeers peers_;
    RightPaneViews views_;
    PageContentFactory makeContent_;
    std::unique_ptr<ContentOperations> operations_;
    QStringList importableExtensions_;
    CommandLineOptions options_;
    std::unique_ptr<RecentFileList> recentFiles_;
    std::unique_ptr<CQuilloraTavloDoc> document_;
    mutable std::unique_ptr<QPrinter> printer_;
    // Made before the frame, whose ink view takes its dialogs.
    std::unique_ptr<ProgramConversion> conversion_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<EditorDocumentText> editorText_;
    std::unique_ptr<ProgramExports> exports_;
    // The conversion's commands, then the exports', after the document's.
    std::unique_ptr<CommandChain> pluggedCommands_;
};
