#pragma once
// CHECK_MAILBOX reply: the player's mails, read by hand because each mail type has a body of its own.

#include <vector>

#include "platform/MailRecords.h"
#include "platform/ReturnedData.h"

namespace Tarnwick {

struct MailboxData : ReplyRecord<MailboxData> {
    std::vector<MailItem> mailItems;

    using ReplyRecord::ReplyRecord;
    // Types 0, 1 and 6 are read, others skipped. Text that is not JSON gives the single error
    // ERROR_MAILITEM_NOT_FOUND; a reply without "mailItems" is an empty mailbox; a mail missing its
    // keys is skipped with a warning.
    void ProcessResponse(const Engine::HttpResponse& reply);
};

using ProcessMailboxDelegate = MailboxData::Callback;

} // namespace Tarnwick
