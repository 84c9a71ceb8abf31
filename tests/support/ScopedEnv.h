#pragma once
// Sets an environment variable for its lifetime and puts the old value (or its absence) back
// after. For tests of code that reads the environment (TMPDIR, XDG folders); the process's
// environment is shared, so nothing else may read the variable meanwhile from another thread.

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

namespace testsupport {

class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
        if (const char* old = getenv(name_.c_str())) old_ = old;
        setenv(name_.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
