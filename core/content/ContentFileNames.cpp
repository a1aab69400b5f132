/*
 * Decides which names and addresses are acceptable and encodes text for use in an address. The
 * checks work on the characters alone, without resolving a host or touching the disk, and they
 * refuse whatever they don't recognise. IsAllowedEndPoint compares the scheme in lower case only.
 */
#include "core/content/ContentFileNames.h"

#include <cctype>

namespace Quillmere {

namespace {

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

} // namespace

bool ContentFileNames::IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        // Dots and slashes fail here, so "../x" and even "a.json" are refused; the extension has
        // to be checked apart from the name.
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    return true;
}

std::string ContentFileNames::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // Bytes are encoded one by one through their two halves: a slash is 0x2F and becomes "%2F".
    // The unsigned type keeps bytes above 127 from giving a negative index.
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

bool ContentFileNames::IsAllowedEndPoint(std::string_view url) {
    if (url.starts_with("https://")) return url.size() > 8;
    if (!url.starts_with("http://")) return false;
    std::string_view rest = url.substr(7);
    std::string_view host;
    if (rest.starts_with("[")) {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return false;
        host = rest.substr(0, close + 1);
        rest = rest.substr(close + 1);
    } else {
        const auto end = rest.find_first_of(":/?#");
        host = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    // After the host only a port, a path, or nothing may follow; "127.0.0.1@evil" must not pass, and
    // neither may "localhost:80@evil", where the loopback part is only the user name.
    if (!rest.empty() && rest.front() == ':') {
        // For "localhost:8080/api" the port is "8080" and rest becomes "/api".
        const auto portEnd = rest.find('/');
        const std::string_view port =
            rest.substr(1, portEnd == std::string_view::npos ? rest.npos : portEnd - 1);
        for (unsigned char c : port) {
            if (!std::isdigit(c)) return false;
        }
        rest = portEnd == std::string_view::npos ? std::string_view() : rest.substr(portEnd);
    }
    if (!rest.empty() && rest.front() != '/') return false;
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as four decimal parts.
    if (!host.starts_with("127.")) return false;
    int parts = 0;
    std::size_t i = 0;
    // The bound includes host.size() so that a trailing dot is seen as an empty last part:
    // "127.0.0." is refused. Parts of at most three digits keep value below 1000.
    while (i <= host.size()) {
        std::size_t j = host.find('.', i);
        if (j == std::string_view::npos) j = host.size();
        std::string_view part = host.substr(i, j - i);
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (unsigned char c : part) {
            if (!std::isdigit(c)) return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return false;
        ++parts;
        i = j + 1;
    }
    return parts == 4;
}

} // namespace Quillmere
