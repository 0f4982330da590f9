#pragma once

namespace engine {

// PhysFS is one library-wide state: it is initialised by the first live
// session and shut down with the last one. If something else initialised it
// first, it is left running. Sessions may start and end on any thread.
class PhysFsSession {
public:
    PhysFsSession();
    ~PhysFsSession();
    PhysFsSession(const PhysFsSession&) = delete;
    PhysFsSession& operator=(const PhysFsSession&) = delete;

    // False (logged once per session) when PhysFS could not start.
    bool Ok() const { return _ok; }
    static int LiveSessions();

private:
    bool _ok = false;
};

}  // namespace engine
