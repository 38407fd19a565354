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

// The error codes (HRESULTs) the program tells apart.
namespace ole_code {
inline constexpr std::uint32_t kFailed = 0x80004005;               // E_FAIL: no more said
inline constexpr std::uint32_t kCallRejected = 0x80010001;         // RPC_E_CALL_REJECTED: busy
inline constexpr std::uint32_t kRetryLater = 0x8001010A;           // RPC_E_SERVERCALL_RETRYLATER: busy
inline constexpr std::uint32_t kDisconnected = 0x80010108;         // RPC_E_DISCONNECTED
inline constexpr std::uint32_t kObjectNotConnected = 0x800401FD;   // CO_E_OBJNOTCONNECTED
inline constexpr std::uint32_t kServerDied = 0x80010007;           // RPC_E_SERVER_DIED
inline constexpr std::uint32_t kServerDiedUnsent = 0x80010012;     // RPC_E_SERVER_DIED_DNE
inline constexpr std::uint32_t kCallFailed = 0x800706BE;           // RPC_S_CALL_FAILED: gone during the call
inline constexpr std::uint32_t kServerUnavailable = 0x800706BA;    // RPC_S_SERVER_UNAVAILABLE
inline constexpr std::uint32_t kInvalidClassString = 0x800401F3;   // CO_E_CLASSSTRING
inline constexpr std::uint32_t kClassNotRegistered = 0x80040154;   // REGDB_E_CLASSNOTREG
}  // namespace ole_code

// An automation error, with the message the other side gave (or ours) and
// its code.
class EOleError : public std::exception {
public:
    explicit EOleError(Text message, std::uint32_t code = ole_code::kFailed);
    const Text& Message() const { return message_; }
    std::uint32_t Code() const { return code_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    Text message_;
    std::uint32_t code_;
    std::string utf8_;
};

// The server is there but refuses calls for now (a cell being edited, a
// dialog open): the call may succeed when made again.
bool IsBusy(const EOleError& error);
// The server is gone (closed by the user, or crashed): no object reached
// through it answers any more.
bool IsGone(const EOleError& error);
// No server of the class is installed.
bool IsClassMissing(const EOleError& error);

class Variant;

// A two-dimensional array of values, row by row: what a block of cells takes
// and gives as its value.
struct TVariantArray {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::vector<Variant> items;  // rows x columns

    TVariantArray() = default;
    TVariantArray(std::int32_t rows, std::int32_t columns);
    Variant& At(std::int32_t row, std::int32_t column);  // 0-based
    const Variant& At(std::int32_t row, std::int32_t column) const;
    friend bool operator==(const TVariantArray&, const TVariantArray&);
};

// The value kinds that cross: empty, Boolean, 16-bit and 32-bit integer,
// Double, text, object and a two-dimensional array of values. An object
// reference is dropped by emptying the variant that holds it.
class Variant {
public:
    using Value = std::variant<std::monostate, bool, std::int16_t, std::int32_t, double, Text, TAutoObjectPtr,
                               std::shared_ptr<const TVariantArray>>;
    enum Kind { Empty, Boolean, Int16, Int32, Real, String, Object, Array };  // the order of Value

    Variant() = default;
    Variant(bool b) : value_(b) {}
    Variant(std::int16_t i) : value_(i) {}
    Variant(std::int32_t i) : value_(i) {}
    Variant(double d) : value_(d) {}
    Variant(Text s) : value_(std::move(s)) {}
    Variant(const char16_t* s) : value_(Text(s)) {}
    Variant(TAutoObjectPtr object) : value_(std::move(object)) {}
    Variant(TVariantArray array) : value_(std::make_shared<const TVariantArray>(std::move(array))) {}

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsEmpty() const { return GetKind() == Empty; }
    const Value& Held() const { return value_; }
    void Clear() { value_ = std::monostate{}; }

    // The object held; EOleError when the variant holds none (or a null one).
    TAutoObject& AsObject() const;
    // The array held; EOleError when the variant holds none.
    const TVariantArray& AsArray() const;
    // The object held, called as TAutoObject's shorthands call it, so that
    // calls chain as in the object model: sheet.Get(u"Cells", {1, 1}).Put(u"Value", v).
    Variant Get(const Text& member, const std::vector<Variant>& arguments = {}) const;
    Variant Call(const Text& member, const std::vector<Variant>& arguments = {}) const;
    void Put(const Text& member, const Variant& value) const;
    // Integer conversion as the automation layer does it: integers as they
    // are, Booleans as -1 and 0, Doubles rounded half to even, texts holding
    // a whole decimal number; EOleError for anything else or out of range.
    std::int32_t ToInt() const;
    // Double conversion: Doubles as they are, integers and Booleans as
    // ToInt gives them; EOleError for anything else.
    double ToReal() const;
    // Text conversion: texts as they are, numbers in decimal, Booleans as
    // "True"/"False", empty as ""; EOleError for an object.
    Text ToText() const;

    // Arrays compare by their values, objects by identity.
    friend bool operator==(const Variant& a, const Variant& b);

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
