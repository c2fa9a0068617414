#pragma once

#include "dictionary/PatternVariables.h"

// Sets whether pattern digits must stand for different letters while a light's restriction is
// compiled and matched, and restores the program's rule afterwards.
class VariablesRule {
public:
    explicit VariablesRule(bool exclusive) : saved_(PatternVariablesExclusive) {
        PatternVariablesExclusive = exclusive;
    }
    ~VariablesRule() { PatternVariablesExclusive = saved_; }
    VariablesRule(const VariablesRule&) = delete;
    VariablesRule& operator=(const VariablesRule&) = delete;

private:
    bool saved_;
};
