#include "xlsx/read/zip_package.h"

#include <new>
#include <vector>

#include <minizip/unzip.h>
#ifdef _WIN32
#include <minizip/iowin32.h>
#endif

#include "platform/filebytes.h"
#include "platform/textfile.h"

namespace {

// Opens the zip file: on Windows through the wide Win32 file functions, so
// that any name opens whatever the code page; elsewhere by its UTF-8 name.
unzFile OpenZip(const Text& fileName) {
#ifdef _WIN32
    zlib_filefunc64_def functions;
    fill_win32_filefunc64W(&functions);
    return unzOpen2_64(reinterpret_cast<const wchar_t*>(fileName.c_str()), &functions);
#else
    return unzOpen64(platform::TextToUtf8(fileName).c_str());
#endif
}

Text PartText(const std::string& partName) { return platform::Utf8ToText(partName); }

// Closes the part open for reading when it goes.
class TOpenPart {
public:
    explicit TOpenPart(unzFile file) : file_(file), open_(unzOpenCurrentFile(file) == UNZ_OK) {}
    ~TOpenPart() {
        if (open_) unzCloseCurrentFile(file_);
    }
    TOpenPart(const TOpenPart&) = delete;
    TOpenPart& operator=(const TOpenPart&) = delete;

    bool Open() const { return open_; }
    // Closing checks the whole part's checksum.
    bool Close() {
        open_ = false;
        return unzCloseCurrentFile(file_) == UNZ_OK;
    }

private:
    unzFile file_;
    bool open_;
};

}  // namespace

std::unique_ptr<TZipPackage> TZipPackage::Open(const Text& fileName, Text& reason) {
    // The system says best why a file cannot be opened; minizip says only that it failed.
    platform::TFileError error;
    if (!platform::OpenByteSource(fileName, error)) {
        reason = platform::FileErrorText(error);
        return nullptr;
    }
    unzFile file = OpenZip(fileName);
    if (!file) {
        reason = u"not a zip file (a workbook file is one)";
        return nullptr;
    }
    return std::unique_ptr<TZipPackage>(new TZipPackage(file));
}

TZipPackage::TZipPackage(void* file) : file_(file) {}

TZipPackage::~TZipPackage() { unzClose(file_); }

bool TZipPackage::Has(const std::string& partName) {
    // 2: compare without regard to case, as part names are compared.
    return unzLocateFile(file_, partName.c_str(), 2) == UNZ_OK;
}

bool TZipPackage::Read(const std::string& partName, const std::function<bool(std::string_view)>& onPiece,
                       Text& reason) {
    if (!Has(partName)) {
        reason = PartText(partName) + u" is missing";
        return false;
    }
    TOpenPart part(file_);
    std::vector<char> buffer(1 << 16);
    int count = part.Open() ? 0 : UNZ_BADZIPFILE;
    while (part.Open() && (count = unzReadCurrentFile(file_, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
        if (!onPiece(std::string_view(buffer.data(), static_cast<std::size_t>(count)))) return false;
    if (count < 0 || !part.Close()) {
        reason = PartText(partName) + u" is damaged";
        return false;
    }
    return true;
}

bool TZipPackage::ReadXml(const std::string& partName, TXmlHandler& handler, Text& reason) {
    TXmlStream stream(handler);
    bool broken = false;
    const auto onPiece = [&](std::string_view piece) { return !(broken = !stream.Feed(piece, false)); };
    if (!Read(partName, onPiece, reason) && !broken) return false;
    if (!broken && stream.Feed({}, true)) return true;
    reason = PartText(partName) + u": " + stream.Reason();
    return false;
}
