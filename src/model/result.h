// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one shape of an outcome that may fail: a value, or the error that took
// its place. It is std::expected (C++23) cut down to what the code uses and
// named as the standard names it, so that it can give way to the standard
// one: Result<T, E> for std::expected<T, E>, Unexpected for std::unexpected.
// The error is a Reason unless a level says more (the files level: FileError).
//
//     Result<int> parsed = parse(text);
//     if (!parsed) return Unexpected(parsed.error());
//     use(*parsed);

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "model/texts.h"

namespace zil {

// An error on its way into a Result.
template <typename E>
class Unexpected {
  public:
    explicit Unexpected(E error) : error_(std::move(error)) {}
    E& error() & { return error_; }
    E&& error() && { return std::move(error_); }

  private:
    E error_;
};

template <typename E>
Unexpected(E) -> Unexpected<E>;

template <typename T, typename E = Reason>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<T, E>, "a value and an error of one type cannot be told apart");

  public:
    // Both implicit, as std::expected's: `return value;`, `return Unexpected(why);`.
    Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    template <typename G>
    Result(Unexpected<G> error) : held_(std::in_place_index<1>, std::move(error).error()) {}

    bool has_value() const { return held_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return checked<0>(); }
    const T& value() const& { return checked<0>(); }
    T&& value() && { return std::move(checked<0>()); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const E& error() const& { return checked<1>(); }
    E&& error() && { return std::move(checked<1>()); }

  private:
    // Asking for the one that is not held is an error of the program: it
    // stops there rather than read what is not there (nor throw through
    // code that handles no exceptions).
    template <std::size_t I>
    auto& checked() {
        auto* held = std::get_if<I>(&held_);
        if (held == nullptr) std::abort();
        return *held;
    }
    template <std::size_t I>
    const auto& checked() const {
        const auto* held = std::get_if<I>(&held_);
        if (held == nullptr) std::abort();
        return *held;
    }

    std::variant<T, E> held_;
};

// Done, or why not.
template <typename E>
class [[nodiscard]] Result<void, E> {
  public:
    Result() = default;
    template <typename G>
    Result(Unexpected<G> error) : error_(std::move(error).error()) {}

    bool has_value() const { return !error_.has_value(); }
    explicit operator bool() const { return has_value(); }

    // Only after a failure (see Result<T, E>::checked).
    const E& error() const& {
        if (!error_) std::abort();
        return *error_;
    }
    E&& error() && {
        if (!error_) std::abort();
        return std::move(*error_);
    }

  private:
    std::optional<E> error_;
};

}  // namespace zil
