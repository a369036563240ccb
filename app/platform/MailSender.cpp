/*
 * Builds an xdg-email command line, runs it through the launcher and waits for its exit code.
 */
#include "app/platform/MailSender.h"

#include <optional>

#include "app/platform/ProcessLauncher.h"

namespace {

// A missing code, from a run that gave no normal exit, fails just like a nonzero one.
bool RanCleanly(const std::optional<int>& code)
{
    return code.has_value() && *code == 0;
}

} // namespace

bool XdgMailSender::SendBody(const QString& text)
{
    return RanCleanly(launcher_.RunAndWait(QStringLiteral("xdg-email"),
                                           {QStringLiteral("--utf8"), QStringLiteral("--body"), text}, kTimeoutMs));
}

bool XdgMailSender::SendAttachment(const QString& path)
{
    return RanCleanly(
        launcher_.RunAndWait(QStringLiteral("xdg-email"), {QStringLiteral("--attach"), path}, kTimeoutMs));
}
