#pragma once

#include <type_traits>
#include <utility>

namespace zelvanor {

/// Puts a variable's present value back at the end of the scope.
template <typename T>
class ScopedValue {
public:
    explicit ScopedValue(T& variable) : variable_(variable), saved_(variable) {}

    /// Also gives the variable a value for the scope.
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}

    ~ScopedValue() { variable_ = std::move(saved_); }

    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable_;
    T saved_;
};

}  // namespace zelvanor
