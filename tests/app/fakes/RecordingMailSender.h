/*
 * Keeps bodies and attachment paths in two lists, in call order, and adds to them even when the
 * test lets sending fail.
 */
#pragma once

#include <vector>

#include <QString>

#include "app/platform/MailSender.h"

// Records every message handed over; `succeeds` is the answer.
class RecordingMailSender final : public MailSender {
public:
    bool SendBody(const QString& text) override
    {
        bodies.push_back(text);
        return succeeds;
    }

    bool SendAttachment(const QString& path) override
    {
        attachments.push_back(path);
        return succeeds;
    }

    std::vector<QString> bodies;
    std::vector<QString> attachments;
    bool succeeds = true;
};
