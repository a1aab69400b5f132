/*
 * Initialise starts a routine that waits, asks the platform for the mailbox and repeats. Each good
 * reply is walked for support mails, and GiveAdminItem records the mail id in the device save,
 * adds the item and asks the platform to mark the mail as read. Failed replies are raised as
 * events and do not stop the polling.
 */
#include "core/startup/MailManager.h"

#include <algorithm>

#include "core/data/ItemIdResolver.h"
#include "core/ports/IItemReceiver.h"
#include "core/startup/LocalSaveManager.h"
#include "engine/base/Log.h"

namespace Quillmere {

void MailManager::Initialise(Tarnwick::PlatformServerBase& platformServer, IItemReceiver& itemReceiver,
                             Engine::RoutineHost& routineContainer, LocalSaveManager& localSaveManager) {
    _platformServer = &platformServer;
    _playerManager = &itemReceiver;
    _routineContainer = &routineContainer;
    _localSaveManager = &localSaveManager;
    // A record already in memory is kept. LoadState creates one even if it reads nothing, so
    // GiveAdminItem can use the record without a check.
    if (!_localSaveManager->LocalSaveInstance) _localSaveManager->LoadState();
    _loop = _routineContainer->StartRoutine(MailCheckLoop());
}

MailManager::~MailManager() {
    // The null test covers an object that was never initialised.
    if (_routineContainer && _routineContainer->IsRunning(_loop)) _routineContainer->StopRoutine(_loop);
}

Engine::Routine MailManager::MailCheckLoop() {
    for (;;) {
        co_await Engine::WaitForSeconds{CheckIntervalSeconds};
        CheckForMail();
    }
}

void MailManager::CheckForMail() {
    // The reply may arrive after this manager is destroyed; the lock then fails and the reply is
    // dropped.
    std::weak_ptr<MailManager*> self = _self;
    try {
        _platformServer->CheckMailbox([self](Tarnwick::MailboxData& reply) {
            if (auto alive = self.lock()) (*alive)->HandleCheckMailboxOK(reply);
        });
    } catch (const std::logic_error&) {
        // Catching the exception here keeps the polling routine alive, so the next interval tries
        // again.
        Engine::Log::Warning("Mailbox check skipped: not logged in");
    }
}

void MailManager::HandleCheckMailboxOK(const Tarnwick::MailboxData& reply) {
    if (reply.HasErrors()) {
        OnErrorCheckingMail.Raise(*this, CheckMailboxErrorEventArgs(reply));
        return;
    }
    for (const Tarnwick::MailItem& mail : reply.mailItems)
        if (mail.MailType() == SupportMailType) GiveAdminItem(mail);
}

void MailManager::GiveAdminItem(const Tarnwick::MailItem& mail) {
    const auto* body = dynamic_cast<const Tarnwick::SupportMailBody*>(mail.data.get());
    if (!body) return;
    if (ItemIdResolver::TryGetItemTypeFromID(body->data) == ItemType::Invalid || body->amount <= 0) {
        // Left unread for the support team to see; warned about once.
        if (_refusedMailIds.insert(mail.id).second)
            Engine::Log::Warning("Support mail " + std::to_string(mail.id) + " names no valid gift (\"" +
                                 body->data + "\" x " + std::to_string(body->amount) + "); it is not paid");
        return;
    }
    std::vector<std::int32_t>& paid = _localSaveManager->LocalSaveInstance->PaidMailIds;
    if (std::find(paid.begin(), paid.end(), mail.id) == paid.end()) {
        // The id is stored before the item is added, so an interruption between the two cannot
        // lead to a second payment. If the save fails, the id in memory still prevents one during
        // this run.
        paid.push_back(mail.id);
        if (!_localSaveManager->SaveState())
            Engine::Log::Warning("Support mail " + std::to_string(mail.id) +
                                 " is paid, but the device save could not keep that");
        _playerManager->AddItem(QuantityTuple(body->data, body->amount));
    }
    std::weak_ptr<MailManager*> self = _self;
    _platformServer->MarkAsRead(mail.id, [self](Tarnwick::EmptyData& reply) {
        if (auto alive = self.lock()) (*alive)->HandleMarkAsReadComplete(reply);
    });
}

void MailManager::HandleMarkAsReadComplete(const Tarnwick::EmptyData& reply) {
    if (!reply.HasErrors()) return;
    Engine::Log::Warning("Marking mailbox as read has errors");
    OnErrorDuringMarkMailAsRead.Raise(*this, Tarnwick::RemoteErrorEventArgs<Tarnwick::EmptyData>(reply));
}

} // namespace Quillmere
