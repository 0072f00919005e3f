#pragma once

#include "TLinkError.h"

#include <utility>
#include <variant>

// The value of a link operation or the error that stopped it. The link never
// throws across its interface; a caller looks at ok() before value().
template <typename T = std::monostate> class TLinkResult
{
public:
    TLinkResult() requires std::is_default_constructible_v<T> : state_(T{}) {}
    TLinkResult(T value) : state_(std::move(value)) {}
    TLinkResult(TLinkError error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    T& value() { return std::get<T>(state_); }
    const TLinkError& error() const { return std::get<TLinkError>(state_); }

private:
    std::variant<T, TLinkError> state_;
};
