#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// Why something could not be done: the text to show, and the language table entry
// it was made from when there is one (-1 otherwise), so that a caller may tell
// kinds of failure apart without comparing texts.
struct Failure
{
    QString text;
    int entry = -1;
};

// The one shape for an operation that can fail: a value, or the Failure that
// stopped it. Result<void> carries only the failure.
//
//     Result<QByteArray> r = readSomething(path);
//     if (!r)
//         return r.failure();
//     use(*r);
template <typename T>
class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_state(std::move(value))
    {}
    Result(Failure failure)
        : m_state(std::move(failure))
    {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    T &value() { return std::get<T>(m_state); }
    const T &value() const { return std::get<T>(m_state); }
    T &operator*() { return value(); }
    const T &operator*() const { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }

    const Failure &failure() const { return std::get<Failure>(m_state); }
    QString error() const { return ok() ? QString() : failure().text; }

private:
    std::variant<T, Failure> m_state;
};

template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure)
        : m_failure(std::move(failure))
    {}

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }

    const Failure &failure() const { return *m_failure; }
    QString error() const { return ok() ? QString() : m_failure->text; }

private:
    std::optional<Failure> m_failure;
};
