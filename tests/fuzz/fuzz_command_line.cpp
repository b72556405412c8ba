// The window programs' options: any arguments are refused with a reason or
// give options the program can act on.
#include "fuzz/fuzz_args.h"
#include "launch/window_options.h"
#include "simulator/scenario.h"

using namespace quelmar;
using namespace quelmar::launch;
using namespace quelmar::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WindowOptions options =
        parseWindowOptions(argumentsOf(QStringLiteral("quelmar-d115"), data, size),
                           QStringLiteral("A window program."));
    require(!options.helpText.isEmpty(), "no help text");
    if (!options.error.isEmpty())
        return 0;
    if (options.simulate)
        require(sim::parseScenario(options.simulate->toStdString()).has_value(),
                "a scenario the simulator refuses was taken");
    return 0;
}
