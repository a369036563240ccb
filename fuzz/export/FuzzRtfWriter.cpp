#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "export/RtfWriter.h"
#include "testing/export/RtfOperationScript.h"

// Writer operations decoded from the input, in protocol order and with hostile
// numbers: the document must end, balance its braces and stay 7-bit text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ostringstream out;
    {
        RtfWriter writer(out);
        rtf_script::ByteSource in(data, size);
        rtf_script::SendOperations(in, writer);
    }
    if (!rtf_script::DocumentFault(out.str()).empty()) {
        std::abort();
    }
    return 0;
}
