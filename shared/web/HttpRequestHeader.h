#pragma once
// The standard HTTP request headers, for clients that set them by enumeration.

#include <string>

namespace Tarnwick {

enum class HttpRequestHeader {
    Accept,
    AcceptCharset,
    AcceptEncoding,
    AcceptLanguage,
    Authorization,
    CacheControl,
    Connection,
    ContentLength,
    ContentType,
    Cookie,
    Date,
    Expect,
    From,
    Host,
    IfMatch,
    IfModifiedSince,
    IfNoneMatch,
    IfRange,
    IfUnmodifiedSince,
    MaxForwards,
    Pragma,
    ProxyAuthorization,
    Range,
    Referer,
    Te,
    Upgrade,
    UserAgent,
    Via,
    Warning,
};

// The enumeration member's name as written ("ContentType"), except If-Modified-Since, which is sent
// under its real name.
std::string HeaderName(HttpRequestHeader header);

} // namespace Tarnwick
