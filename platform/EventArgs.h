#pragma once
// The base of the arguments of the client's error events; every such event has the shape
// (sender, arguments).

namespace Tarnwick {

struct EventArgs {
    virtual ~EventArgs() = default;
};

} // namespace Tarnwick
