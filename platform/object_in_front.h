#pragma once
// An object that stands in front of another side's object and does something
// around each call (waits, counts): objects that come back are put behind a
// front of the same kind, and a front passed as an argument reaches the other
// side as the object it stands for, so that the other side knows it.
#include <memory>
#include <utility>

#include "platform/automation.h"

namespace platform {

class TObjectInFront : public TAutoObject {
public:
    explicit TObjectInFront(TAutoObjectPtr behind) : behind_(std::move(behind)) {}

protected:
    // Calls the object behind, the arguments as it takes them, the result put
    // behind a front like this one.
    Variant InvokeBehind(const Text& member, TInvokeKind kind, const TArguments& arguments) const {
        TArguments own = arguments;
        for (Variant& argument : own)
            if (const auto* front = FrontIn(argument)) argument = Variant(front->behind_);
        Variant result = behind_->Invoke(member, kind, own);
        if (result.GetKind() != Variant::Object) return result;
        return Variant(InFrontOf(std::get<TAutoObjectPtr>(result.Held())));
    }

    // A front of this kind for another object of the other side.
    virtual TAutoObjectPtr InFrontOf(TAutoObjectPtr behind) const = 0;

private:
    static const TObjectInFront* FrontIn(const Variant& value) {
        if (value.GetKind() != Variant::Object) return nullptr;
        return dynamic_cast<const TObjectInFront*>(std::get<TAutoObjectPtr>(value.Held()).get());
    }

    TAutoObjectPtr behind_;
};

}  // namespace platform
