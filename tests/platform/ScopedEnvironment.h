#pragma once
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets or unsets environment variables for one test and puts back what they were when it ends, so
// the tests after it in the same program see the environment they started with.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    bool Set(const std::string& name, const std::string& value) {
        Save(name);
        return ::setenv(name.c_str(), value.c_str(), 1) == 0;
    }
    bool Unset(const std::string& name) {
        Save(name);
        return ::unsetenv(name.c_str()) == 0;
    }

private:
    void Save(const std::string& name) {
        if (saved_.count(name)) return;
        const char* value = std::getenv(name.c_str());
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> saved_;
};
