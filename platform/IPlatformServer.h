#pragma once
// What the purchase, rewarded-video and error-report code reach of the platform-service client.

#include <string>

#include "platform/ReplyRecords.h"
#include "platform/ServerRecords.h"

namespace Tarnwick {

class IPlatformServer {
public:
    virtual ~IPlatformServer() = default;

    virtual bool IsAndroid() const = 0;
    virtual bool IsAmazon() const = 0;
    // Needs login credentials: throws std::logic_error without them, before any request.
    virtual void ConfirmIAP(const IAPConfirmationData& data, ConfirmIAPDelegate callback) = 0;
    // Needs login credentials; the reply is ignored.
    virtual void CloseIAPTransaction(const std::string& transactionId) = 0;
    // Sends whatever credentials are known and never throws for missing ones; the reply is ignored.
    virtual void LogError(const ErrorLog& log) = 0;
};

} // namespace Tarnwick
