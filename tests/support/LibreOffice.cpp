/*
 * Converts documents by running soffice once for all inputs and then checking that each expected
 * output exists. Every failure returns early with a message and leaves ok false; ok is set only
 * after the last check. The profile and HOME are in a scratch folder that lives until the function
 * returns, so it outlasts the run.
 */
#include "support/LibreOffice.h"

#include "support/OutsideProgram.h"

Conversion ConvertWithLibreOffice(const std::vector<std::filesystem::path>& inputs, const std::string& format,
                                  const std::filesystem::path& outputFolder, std::chrono::seconds limit)
{
    Conversion result;
    const auto soffice = FindOnPath("soffice");
    if (!soffice) {
        result.message = "soffice not found on PATH (Debian package libreoffice-writer-nogui)";
        return result;
    }
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        result.message = "cannot make a scratch folder for the LibreOffice profile";
        return result;
    }
    const std::filesystem::path home = scratch.Path() / "home";
    std::filesystem::create_directories(home);
    std::vector<std::string> arguments = {
        "-env:UserInstallation=file://" + (scratch.Path() / "profile").string(),
        "--headless",
        "--norestore",
        "--convert-to",
        format,
        "--outdir",
        outputFolder.string(),
    };
    for (const auto& input : inputs) {
        arguments.push_back(input.string());
    }
    const ProgramRun run = RunProgram(*soffice, arguments, {{"HOME", home.string()}}, limit);
    if (!run.started || run.timedOut || run.exitCode != 0) {
        result.message = Describe("soffice --convert-to " + format, run);
        return result;
    }
    // A format may carry a filter name after a colon: "txt:Text" gives the extension "txt".
    // Without a colon, find returns npos and the whole string is used.
    const std::string extension = format.substr(0, format.find(':'));
    // An exit code of 0 is not taken as proof of success. For report.docx and "pdf" the file
    // report.pdf must be in the output folder.
    for (const auto& input : inputs) {
        const auto output = outputFolder / input.stem().concat("." + extension);
        if (!std::filesystem::exists(output)) {
            result.message = Describe("soffice wrote no " + output.string(), run);
            return result;
        }
    }
    result.ok = true;
    return result;
}
