#pragma once
// Owners of the system's handles: each gives its handle back when it goes, so
// that no path (an early return, an exception) leaves one open. Nothing else
// closes a handle.
#include <utility>

#include <windows.h>
#include <objbase.h>

namespace platform {

// Owns one handle that kRelease gives back; a null handle is none.
template <class THandle, auto kRelease>
class TOwned {
public:
    TOwned() = default;
    explicit TOwned(THandle handle) : handle_(handle) {}
    ~TOwned() { Close(); }
    TOwned(TOwned&& other) noexcept : handle_(other.Release()) {}
    TOwned& operator=(TOwned&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    THandle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    // Gives the handle back now; false when the system reports a failure. The
    // handle is forgotten first, so that nothing reached meanwhile (a window's
    // last messages) sees it half closed.
    bool Close() {
        const THandle handle = Release();
        return !handle || kRelease(handle);
    }
    void Reset(THandle handle) {
        Close();
        handle_ = handle;
    }
    // Forgets the handle without giving it back: it has gone another way.
    THandle Release() { return std::exchange(handle_, nullptr); }
    // Where a call leaves a new handle; the one held is given back first.
    THandle* Out() {
        Close();
        return &handle_;
    }

private:
    THandle handle_ = nullptr;
};

// A kernel object: file, process, thread. The functions that open one give
// INVALID_HANDLE_VALUE or null for none; both are held as null.
class TKernelHandle : public TOwned<HANDLE, CloseHandle> {
public:
    TKernelHandle() = default;
    explicit TKernelHandle(HANDLE handle)
        : TOwned(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
};

inline BOOL DeleteGdiObject(HGDIOBJ object) { return DeleteObject(object); }

// A font, brush or other object of the drawing interface.
template <class TObject>
using TGdiObject = TOwned<TObject, DeleteGdiObject>;

// A window and, by the system's rule, the windows it holds.
using TWindow = TOwned<HWND, DestroyWindow>;

inline BOOL FreeTaskMemory(wchar_t* memory) {
    CoTaskMemFree(memory);
    return TRUE;
}

// Text the system allocated with the task allocator (a known folder's path).
using TTaskText = TOwned<wchar_t*, FreeTaskMemory>;

// The drawing context of a window, from GetDC.
class TWindowDC {
public:
    explicit TWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~TWindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a drawing context; the one it replaced comes back.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~TSelection() {
        if (previous_) SelectObject(dc_, previous_);
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace platform
