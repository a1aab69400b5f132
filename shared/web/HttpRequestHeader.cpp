/*
 * Translates a header enumeration value into the text that WebGLHttpClient puts in a request as
 * the header's name. The mapping is a plain switch without state, so changing a literal here
 * changes what is sent for that member. Names outside the enumeration go through the client's
 * CustomHeaders, which bypass this function.
 */
#include "shared/web/HttpRequestHeader.h"

namespace Tarnwick {

std::string HeaderName(HttpRequestHeader header) {
    switch (header) {
    case HttpRequestHeader::Accept:
        return "Accept";
    case HttpRequestHeader::AcceptCharset:
        return "AcceptCharset";
    case HttpRequestHeader::AcceptEncoding:
        return "AcceptEncoding";
    case HttpRequestHeader::AcceptLanguage:
        return "AcceptLanguage";
    case HttpRequestHeader::Authorization:
        return "Authorization";
    case HttpRequestHeader::CacheControl:
        return "CacheControl";
    case HttpRequestHeader::Connection:
        return "Connection";
    case HttpRequestHeader::ContentLength:
        return "ContentLength";
    case HttpRequestHeader::ContentType:
        return "ContentType";
    case HttpRequestHeader::Cookie:
        return "Cookie";
    case HttpRequestHeader::Date:
        return "Date";
    case HttpRequestHeader::Expect:
        return "Expect";
    case HttpRequestHeader::From:
        return "From";
    case HttpRequestHeader::Host:
        return "Host";
    case HttpRequestHeader::IfMatch:
        return "IfMatch";
    case HttpRequestHeader::IfModifiedSince:
        return "If-Modified-Since";
    case HttpRequestHeader::IfNoneMatch:
        return "IfNoneMatch";
    case HttpRequestHeader::IfRange:
        return "IfRange";
    case HttpRequestHeader::IfUnmodifiedSince:
        return "IfUnmodifiedSince";
    case HttpRequestHeader::MaxForwards:
        return "MaxForwards";
    case HttpRequestHeader::Pragma:
        return "Pragma";
    case HttpRequestHeader::ProxyAuthorization:
        return "ProxyAuthorization";
    case HttpRequestHeader::Range:
        return "Range";
    // The HTTP standard itself spells this name with a single "r" in the middle; the dictionary
    // spelling would name a different header.
    case HttpRequestHeader::Referer:
        return "Referer";
    // HTTP compares header names without regard to case, so this matches the standard's "TE".
    case HttpRequestHeader::Te:
        return "Te";
    case HttpRequestHeader::Upgrade:
        return "Upgrade";
    case HttpRequestHeader::UserAgent:
        return "UserAgent";
    case HttpRequestHeader::Via:
        return "Via";
    case HttpRequestHeader::Warning:
        return "Warning";
    }
    // A value cast from outside the enumeration yields this text instead of an exception, and
    // HeaderList would use it as a header name.
    return "Unknown";
}

} // namespace Tarnwick
