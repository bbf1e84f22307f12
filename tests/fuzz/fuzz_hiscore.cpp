// The hall-of-fame file on arbitrary bytes: read, ranked, a result entered
// (or kept waiting when the table cannot be read), the waiting results
// entered as a start enters them, and both lists drawn, with nothing read or
// written outside a buffer.
#include <cstdint>

#include "fuzz_support.h"
#include "halloffame/halloffame.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_once();
    fuzz::start_input("");
    fuzz::write_file("hiscore.dat", data, size);

    hof_load();
    hof_show();
    hof_qualifies(100, 1);
    hof_qualifies(INT16_MIN, 0);
    hof_qualifies(INT16_MAX, 0);
    hof_insert("Fuzz", 95, 0, 2);
    hof_insert("A name longer than the twenty-nine characters kept", INT16_MAX, 12, 0);
    hof_prepare();  // enters what a table cut short kept waiting, so none piles up
    hof_show();
    dos::remove_file("hiscore.dat");
    return 0;
}
