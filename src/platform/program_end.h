#pragma once

namespace nuvrel {

// Ends the whole program at once, without running any window's close handlers.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram(int exitCode) = 0;
};

class ProcessExit final : public ProgramEnd {
public:
    [[noreturn]] void endProgram(int exitCode) override;
};

}  // namespace nuvrel
