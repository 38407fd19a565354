#pragma once
// Late-bound automation: values that cross to another program, objects whose
// members are called by name, and the two ways of reaching an object by its
// class name. On Windows this is COM's dispatch interface; tests run against
// an in-memory object model behind the same interface.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/text.h"

namespace platform {

class TAutoObject;
using TAutoObjectPtr = std::shared_ptr<TAutoObject>;

// An automation error, with the message the other side gave (or ours).
class EOleError : public std::exception {
public:
    explicit EOleError(Text message);
    const Text& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    Text message_;
    std::string utf8_;
};

// The value kinds that cross: empty, Boolean, 16-bit and 32-bit integer,
// Double, text and object. An object reference is dropped by emptying the
// variant that holds it.
class Variant {
public:
    using Value = std::variant<std::monostate, bool, std::int16_t, std::int32_t, double, Text, TAutoObjectPtr>;
    enum Kind { Empty, Boolean, Int16, Int32, Real, String, Object };  // the order of Value

    Variant() = default;
    Variant(bool b) : value_(b) {}
    Variant(std::int16_t i) : value_(i) {}
    Variant(std::int32_t i) : value_(i) {}
    Variant(double d) : value_(d) {}
    Variant(Text s) : value_(std::move(s)) {}
    Variant(const char16_t* s) : value_(Text(s)) {}
    Variant(TAutoObjectPtr object) : value_(std::move(object)) {}

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsEmpty() const { return GetKind() == Empty; }
    const Value& Held() const { return value_; }
    void Clear() { value_ = std::monostate{}; }

    // The object held; EOleError when the variant holds none (or a null one).
    TAutoObject& AsObject() const;
    // The object held, called as TAutoObject's shorthands call it, so that
    // calls chain as in the object model: sheet.Get(u"Cells", {1, 1}).Put(u"Value", v).
    Variant Get(const Text& member, const std::vector<Variant>& arguments = {}) const;
    Variant Call(const Text& member, const std::vector<Variant>& arguments = {}) const;
    void Put(const Text& member, const Variant& value) const;
    // Integer conversion as the automation layer does it: integers as they
    // are, Booleans as -1 and 0, Doubles rounded half to even, texts holding
    // a whole decimal number; EOleError for anything else or out of range.
    std::int32_t ToInt() const;
    // Text conversion: texts as they are, numbers in decimal, Booleans as
    // "True"/"False", empty as ""; EOleError for an object.
    Text ToText() const;

    friend bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

private:
    Value value_;
};

using TArguments = std::vector<Variant>;

// How a member is called.
enum class TInvokeKind {
    MethodOrGet,  // a method or a property read, whichever the member is
    Method,       // a method only
    PropertyPut,  // a property write; the value is the one argument
};

// An object reached by automation. The reference is released when the last
// pointer to it goes.
class TAutoObject {
public:
    virtual ~TAutoObject() = default;
    // Calls the member by name; an error of the other side raises EOleError.
    virtual Variant Invoke(const Text& member, TInvokeKind kind, const TArguments& arguments) = 0;

    // Shorthands for the three kinds.
    Variant Get(const Text& member, const TArguments& arguments = {}) {
        return Invoke(member, TInvokeKind::MethodOrGet, arguments);
    }
    Variant Call(const Text& member, const TArguments& arguments = {}) {
        return Invoke(member, TInvokeKind::Method, arguments);
    }
    void Put(const Text& member, const Variant& value) { Invoke(member, TInvokeKind::PropertyPut, {value}); }
};

// Reaching an object by its registered class name.
class TAutomation {
public:
    virtual ~TAutomation() = default;
    // A new instance; EOleError when the class is unknown or cannot start.
    virtual TAutoObjectPtr CreateObject(const Text& className) = 0;
    // The instance registered as running; EOleError when there is none.
    virtual TAutoObjectPtr GetActiveObject(const Text& className) = 0;
};

}  // namespace platform
