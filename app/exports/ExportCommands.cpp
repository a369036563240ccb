/*
 * Carries out the export commands that OnCommand routes by number: the text goes to a file, a mail
 * or the clipboard, and files are then handed to another program. Source decides at each export
 * whether the editor's text or the pages are used. Most exports write to a free name from
 * ExportPath first and start a program afterwards. OnCommand does not ask IsEnabled itself, so the
 * caller has to do that before it runs a command.
 */
#include "app/exports/ExportCommands.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <QClipboard>
#include <QGuiApplication>

#include "app/dialogs/Preferences.h"
#include "app/document/CommandIds.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/exports/ExportFiles.h"
#include "app/exports/ExportTexts.h"
#include "app/files/FileNames.h"
#include "app/files/PathText.h"
#include "app/files/RegistryValues.h"
#include "app/platform/BusyCursor.h"
#include "app/platform/MailSender.h"
#include "app/platform/ProcessLauncher.h"
#include "app/platform/UiText.h"
#include "app/platform/UserPrompts.h"
#include "ink/text/TextModeStreams.h"
#include "ink/text/Utf8.h"
#include "ink/text/Windows1252.h"
#include "recognition/content/ContentLayer.h"

namespace {

// The converters' subkeys are appended with their own leading slash, so this ends without one.
const QString kConverterKey = QStringLiteral("Software/Ruvodad Technologies/zodeva Manager/Zirara");
const QString kWordVersionKey =
    QStringLiteral("SOFTWARE/Microsoft/Shared Tools/MSInfo/Categories/Applications/Word");
// Compared with the whole registry value; any other value, or none, leaves the tables in.
const QString kWordWithoutTables = QStringLiteral("Microsoft Word 97");

// One CR LF per line, whether the text came with CR LF (the editor) or LF.
std::string AttachmentBytes(const std::u16string& text)
{
    std::u16string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only when a line feed follows, so "a\r\nb" and "a\nb" leave here alike and a
        // lone CR stays. The length test keeps a CR at the very end from reading past the text.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        }
        lines.push_back(text[i]);
    }
    return WideToUtf8(lines);
}

} // namespace

// ExportServices is a set of references, so the copy kept here shares the caller's objects; they
// and the document must outlive this one.
ExportCommands::ExportCommands(CQuilloraTavloDoc& document, ExportServices services)
    : document_(document), services_(services), inkEditor_(document, services.launcher)
{
}

// True means that the number is one of these commands, not that the export succeeded.
bool ExportCommands::OnCommand(int commandId)
{
    switch (commandId) {
    case command::kWordExport: OnExportWord(); return true;
    case command::kIchitaroExport: OnExportIchitaro(); return true;
    case command::kNetaExport: OnExportNetaNoTane(); return true;
    case command::kTextExport: OnExportText(); return true;
    case command::kMailExport: OnExportMail(); return true;
    case command::kCopy: OnCopy(); return true;
    case command::kInkEditor: OnInkEditor(); return true;
    default: return false;
    }
}

std::optional<bool> ExportCommands::IsEnabled(int commandId) const
{
    switch (commandId) {
    case command::kWordExport:
    case command::kIchitaroExport:
    case command::kNetaExport:
    case command::kTextExport:
    case command::kMailExport: return CanExport();
    case command::kCopy: return CanCopy();
    case command::kInkEditor: return inkEditor_.CanEdit();
    default: return std::nullopt;
    }
}

// Only the result counts here; OnExportIchitaro looks the program up again when it needs the path.
bool ExportCommands::HasIchitaro() const
{
    QString program;
    return FindWordProcessorExecutable(services_.machine, program);
}

// Reads the same value that OnExportNetaNoTane starts, so the two must change together.
bool ExportCommands::HasNetaNoTane() const
{
    return !ReadRegistryString(services_.machine, kConverterKey + QStringLiteral("/TxtCvNeta"), QStringLiteral("RUN"))
                .isEmpty();
}

void ExportCommands::SetEditor(CEditorView* editor, std::function<bool()> editorShown)
{
    editor_ = editor;
    editorShown_ = std::move(editorShown);
}

bool ExportCommands::EditorShown() const
{
    // The tests must stay in this order: calling an empty std::function would throw.
    return editor_ != nullptr && editorShown_ && editorShown_();
}

ExportSource ExportCommands::Source() const
{
    return ExportSource{document_, EditorShown() ? editor_ : nullptr};
}

bool ExportCommands::CanExport() const
{
    return !document_.IsConverting();
}

bool ExportCommands::CanCopy() const
{
    return CanExport() && !document_.IsSelectionEmpty();
}

QString ExportCommands::ExportStem() const
{
    QString stem = document_.Title();
    StripExtension(stem);
    return stem;
}

QString ExportCommands::ExportPath(const QString& extension) const
{
    return UniqueFileName(GetOutputFolder(services_.settings, true) + QLatin1Char('/') + ExportStem(), extension);
}

bool ExportCommands::ExportRtfFile(const QString& path, bool includeTables)
{
    bool written = false;
    {
        // The inner block ends the busy cursor's life before the message about a failure can open.
        BusyCursor busy;
        written = WriteRtfExport(Source(), path, includeTables);
    }
    if (!written) {
        ShowCannotWrite(services_.prompts, dialogParent_, path);
    }
    return written;
}

bool ExportCommands::WriteTextFile(const QString& path)
{
    bool written = false;
    {
        BusyCursor busy;
        written = WriteTextExport(Source(), path);
    }
    if (!written) {
        ShowCannotWrite(services_.prompts, dialogParent_, path);
    }
    return written;
}

void ExportCommands::OnExportWord()
{
    bool includeTables = true;
    // The tables matter only when the pages are exported, so with the editor shown neither they
    // nor the registry are looked at.
    if (!EditorShown() && document_.Pages().HasTables() &&
        ReadRegistryString(services_.machine, kWordVersionKey, QString()) == kWordWithoutTables) {
        services_.prompts.Message(dialogParent_, UiText(kTextTablesNeedNewerWord), UserPrompts::Buttons::Ok,
                                  UserPrompts::Icon::Information);
        includeTables = false;
    }
    const QString path = ExportPath(QStringLiteral(".rtf"));
    if (!ExportRtfFile(path, includeTables)) {
        return;
    }
    if (services_.launcher.OpenWithDesktop(path)) {
        return;
    }
    // No program took the file: it goes, and the user may keep it elsewhere.
    std::error_code ignored;
    // The error_code form does not throw; if the file cannot be removed, the save dialog still
    // comes.
    std::filesystem::remove(ToPath(path), ignored);
    const QString chosen = services_.prompts.SaveFile(dialogParent_, QString(), UiText(kTextRtfSaveFilter),
                                                      ExportStem(), QStringLiteral("rtf"));
    if (!chosen.isEmpty()) {
        // Passes true, not includeTables, so the copy the user saves has its tables even when the
        // first file went without them.
        ExportRtfFile(chosen, true);
    }
}

// Tries the converter first and the word processor only if the converter is not set up or does not
// start. If neither is found, the RTF file stays in the output folder.
void ExportCommands::OnExportIchitaro()
{
    const QString path = ExportPath(QStringLiteral(".rtf"));
    if (!ExportRtfFile(path, true)) {
        return;
    }
    const QString converter = ReadRegistryString(services_.machine, kConverterKey + QStringLiteral("/RtfCvTaro"),
                                                 QStringLiteral("Run"));
    if (!converter.isEmpty() && services_.launcher.StartDetached(converter, {path})) {
        return;
    }
    QString wordProcessor;
    if (FindWordProcessorExecutable(services_.machine, wordProcessor)) {
        services_.launcher.StartDetached(wordProcessor, {path});
    }
}

void ExportCommands::OnExportNetaNoTane()
{
    const QString path = ExportPath(QStringLiteral(".txt"));
    if (!WriteTextFile(path)) {
        return;
    }
    const QString converter = ReadRegistryString(services_.machine, kConverterKey + QStringLiteral("/TxtCvNeta"),
                                                 QStringLiteral("RUN"));
    // Without a converter the text file simply stays in the output folder.
    if (!converter.isEmpty()) {
        services_.launcher.StartDetached(converter, {path});
    }
}

void ExportCommands::OnExportText()
{
    const QString path = ExportPath(QStringLiteral(".txt"));
    if (WriteTextFile(path)) {
        // The result is not used: unlike OnExportWord, this keeps the file when no program opens
        // it.
        services_.launcher.OpenWithDesktop(path);
    }
}

void ExportCommands::OnExportMail()
{
    const std::u16string text = MailText(Source());
    // Text that fits Windows-1252, such as "café", goes into the mail body; anything beyond it,
    // such as Japanese, goes as an attached UTF-8 file.
    const bool sent = IsAnsiRepresentable(text) ? SendMailWithBody(text)
                                                : SendMailWithAttachment(text, ExportStem());
    // Any failure to send, including a temporary file that could not be written, leads to the save
    // dialog, so the text can still be kept.
    if (sent) {
        return;
    }
    const QString chosen = services_.prompts.SaveFile(dialogParent_, QString(), UiText(kTextTextSaveFilter),
                                                      ExportStem() + QStringLiteral(".txt"), QStringLiteral("txt"));
    if (!chosen.isEmpty()) {
        WriteTextFile(chosen);
    }
}

bool ExportCommands::SendMailWithBody(const std::u16string& text)
{
    return services_.mail.SendBody(QString::fromStdU16String(text));
}

bool ExportCommands::SendMailWithAttachment(const std::u16string& text, const QString& stem)
{
    // The stem becomes the name of the attached file, so an empty one is replaced too.
    const QString name = IsAnsiRepresentable(stem.toStdU16String()) && !stem.isEmpty()
                             ? stem
                             : QStringLiteral("content");
    const QString path = TempFileName(name, QStringLiteral(".txt"));
    if (path.isEmpty()) {
        return false;
    }
    // The file was made for us alone; it stays after sending, the mail program
    // may read it later.
    TextModeOutputFile file;
    bool written = file.Open(ToPath(path));
    if (written) {
        file.Stream() << AttachmentBytes(text);
        // The result of Close decides, so an error that appears only when the last bytes are
        // written counts as a failure.
        written = file.Close();
    }
    // Removes the incomplete file; the false returned sends OnExportMail on to its save dialog.
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(ToPath(path), ignored);
        return false;
    }
    return services_.mail.SendAttachment(path);
}

void ExportCommands::OnCopy()
{
    const auto* layer = dynamic_cast<const ContentLayer*>(&document_.GetCurrentPage().Content());
    // A page whose content is of another type has no lines to copy, and the command ends quietly.
    if (layer == nullptr) {
        return;
    }
    std::u16string text;
    layer->Layout().CopySelectedText(text);
    // Returning here leaves the clipboard's present content in place instead of replacing it with
    // an empty text.
    if (text.empty()) {
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(QString::fromStdU16String(text));
    }
}
