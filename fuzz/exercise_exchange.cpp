// A whole run on arbitrary bytes as the exchange file: read, recognise the
// table and build its model, write the selection back with and without polylines.
#include "common/MyFunc.h"
#include "fuzz/exercise.h"
#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "table/model.h"

namespace fuzz {

void ExerciseExchangeFile(std::string_view bytes, const Text& folder) {
    const Text input = folder + u"/JWC_TEMP.TXT";
    if (!platform::WriteFileBytes(input, bytes)) return;
    TJGdata jg;
    jg.OpenTempFile(input);
    BuildTableModel(jg);
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    jg.S_EntAllp(5, 16, 10, -1, 3, 2, 9, 255);
    jg.SaveTempFile(folder + u"/JWC_OUT.TXT");
}

}  // namespace fuzz
