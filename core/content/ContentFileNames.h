#pragma once
// Rules for the names that content manifests hand us: they become file names in the persistent data
// folder and parts of download addresses, so only plain names are accepted and addresses are encoded.

#include <string>
#include <string_view>

namespace Quillmere {

class ContentFileNames {
public:
    // Letters, digits, '_' and '-'; not empty.
    static bool IsPlainName(std::string_view name);
    // The only content type the game stores and reads back.
    static bool IsAcceptedType(std::string_view type) { return type == "json"; }
    // RFC 3986 percent-encoding of everything but the unreserved characters.
    static std::string PercentEncode(std::string_view text);
    // True for an https address, and for http to a loopback host (the local platform service): the
    // rule for the content end point and for the platform service's address.
    static bool IsAllowedEndPoint(std::string_view url);
};

} // namespace Quillmere
