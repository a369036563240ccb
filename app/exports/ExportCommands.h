#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "app/exports/InkEditorExchange.h"

class CEditorView;
class CQuilloraTavloDoc;
class MachineStore;
class MailSender;
class ProcessLauncher;
class QWidget;
class SettingsStore;
class UserPrompts;
struct ExportSource;

// The shell's parts the exports hand their files to.
struct ExportServices {
    UserPrompts& prompts;
    ProcessLauncher& launcher;
    MailSender& mail;
    const MachineStore& machine;
    const SettingsStore& settings;
};

// The export commands of the document: files for the desktop's program, the
// word processor and the two converters, mail, and the copy of the selected
// lines, and the exchange with the ink editor. The frame calls the handlers
// and asks the enable states; none of them reports a result, each tells the
// user itself.
class ExportCommands {
public:
    ExportCommands(CQuilloraTavloDoc& document, ExportServices services);

    // The editor pane and whether the lower pane shows it now (without a test,
    // the pages are exported).
    void SetEditor(CEditorView* editor, std::function<bool()> editorShown);
    // The parent of the message boxes and the save dialogs.
    void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }

    void OnExportWord();
    void OnExportIchitaro();
    void OnExportNetaNoTane();
    void OnExportText();
    void OnExportMail();
    void OnCopy();
    void OnInkEditor() { inkEditor_.OnInkEditor(); }

    // The frame's routing by command number (CommandIds.h): false when the
    // number is none of these commands.
    bool OnCommand(int commandId);
    // Whether the command may run now; none for numbers of other commands.
    std::optional<bool> IsEnabled(int commandId) const;
    // The two converter buttons exist only where their programs are set up.
    bool HasIchitaro() const;
    bool HasNetaNoTane() const;

    // Every export waits while a recognition job runs; copy needs a selection too.
    bool CanExport() const;
    bool CanCopy() const;

    // Writes the RTF file; a failure is shown. True when it was written.
    bool ExportRtfFile(const QString& path, bool includeTables);
    bool SendMailWithBody(const std::u16string& text);
    // The text into a new private file named after the stem (Windows-1252
    // stems only, else "content"), attached.
    bool SendMailWithAttachment(const std::u16string& text, const QString& stem);

    // The document's title without its extension.
    QString ExportStem() const;
    // A free name in the output folder (made when missing) for the stem and
    // the extension (".rtf").
    QString ExportPath(const QString& extension) const;

private:
    ExportSource Source() const;
    bool EditorShown() const;
    // The text file at the path; a failure is shown. True when it was written.
    bool WriteTextFile(const QString& path);

    CQuilloraTavloDoc& document_;
    ExportServices services_;
    CEditorView* editor_ = nullptr;
    std::function<bool()> editorShown_;
    QWidget* dialogParent_ = nullptr;
    InkEditorExchange inkEditor_;
};
