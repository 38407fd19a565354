#pragma once
// The parts of a zip package (a workbook file is one), read with minizip's
// unzip piece by piece: no part is ever held whole.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "xlsx/read/xml_stream.h"

class TZipPackage {
public:
    // Nothing, and the reason, when the file is missing, unreadable or no
    // zip file.
    static std::unique_ptr<TZipPackage> Open(const Text& fileName, Text& reason);
    ~TZipPackage();
    TZipPackage(const TZipPackage&) = delete;
    TZipPackage& operator=(const TZipPackage&) = delete;

    // Part names as the package holds them ("xl/workbook.xml"), compared
    // without regard to case.
    bool Has(const std::string& partName);

    // Hands the part's bytes on in pieces until onPiece returns false. False,
    // with the reason, when the part is missing or damaged.
    bool Read(const std::string& partName, const std::function<bool(std::string_view)>& onPiece, Text& reason);

    // Reads the part as XML into the handler. False, with the reason (the
    // part's name first), when it is missing, damaged or broken XML.
    bool ReadXml(const std::string& partName, TXmlHandler& handler, Text& reason);

private:
    explicit TZipPackage(void* file);
    void* file_;  // minizip's unzFile
};
