#pragma once
// Polls the player's mailbox every 30 seconds and pays out support gifts (mail type 1), marking each
// paid mail as read on the platform service.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineHost.h"
#include "platform/MailboxData.h"
#include "platform/PlatformServerBase.h"
#include "platform/RemoteErrorEventArgs.h"
#include "platform/ReplyRecords.h"

namespace Quillmere {

class IItemReceiver;
class LocalSaveManager;

using CheckMailboxErrorEventArgs = Tarnwick::RemoteErrorEventArgs<Tarnwick::MailboxData>;

class MailManager {
public:
    static constexpr float CheckIntervalSeconds = 30.0f;
    static constexpr std::int32_t SupportMailType = 1;

    MailManager() = default;
    ~MailManager(); // stops the polling
    MailManager(const MailManager&) = delete;
    MailManager& operator=(const MailManager&) = delete;

    // Injected: starts the polling on the routine host; the first check comes after 30 seconds. The
    // ids of the mails paid are kept in the device-local save.
    void Initialise(Tarnwick::PlatformServerBase& platformServer, IItemReceiver& itemReceiver,
                    Engine::RoutineHost& routineContainer, LocalSaveManager& localSaveManager);

    // Polling
    Engine::Routine MailCheckLoop();
    void CheckForMail();

    // Replies. A support gift is paid once per mail id on this device, across runs, and only for a
    // valid item id with a positive amount; a paid mail whose marking failed is marked again at the
    // next check, not paid again.
    void HandleCheckMailboxOK(const Tarnwick::MailboxData& reply);
    void GiveAdminItem(const Tarnwick::MailItem& mail);
    void HandleMarkAsReadComplete(const Tarnwick::EmptyData& reply);

    // Events
    Engine::Event<MailManager&, const CheckMailboxErrorEventArgs&> OnErrorCheckingMail;
    Engine::Event<MailManager&, const Tarnwick::RemoteErrorEventArgs<Tarnwick::EmptyData>&>
        OnErrorDuringMarkMailAsRead;

private:
    Tarnwick::PlatformServerBase* _platformServer = nullptr;
    IItemReceiver* _playerManager = nullptr;
    Engine::RoutineHost* _routineContainer = nullptr;
    LocalSaveManager* _localSaveManager = nullptr;
    Engine::RoutineId _loop;
    std::set<std::int32_t> _refusedMailIds;
    std::shared_ptr<MailManager*> _self = std::make_shared<MailManager*>(this); // for replies that outlive it
};

} // namespace Quillmere
