#pragma once

#include <QString>

class ProcessLauncher;

// Hands a message to the user's mail program, with no recipient filled in.
class MailSender {
public:
    virtual ~MailSender() = default;

    // The text as the message body; true when the mail program took it.
    virtual bool SendBody(const QString& text) = 0;
    // The file as the message's attachment; true when the mail program took it.
    virtual bool SendAttachment(const QString& path) = 0;
};

// "xdg-email --utf8 --body TEXT" or "xdg-email --attach PATH", run through the
// launcher; exit 0 counts as sent (the mail program's own cancel cannot be told
// apart). A body too long for one argument cannot start and is not sent.
class XdgMailSender final : public MailSender {
public:
    static constexpr int kTimeoutMs = 60000;

    explicit XdgMailSender(ProcessLauncher& launcher) : launcher_(launcher) {}

    bool SendBody(const QString& text) override;
    bool SendAttachment(const QString& path) override;

private:
    ProcessLauncher& launcher_;
};
