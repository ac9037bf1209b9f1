#pragma once

namespace kreslio {

// kreslio-cli report CLASSDIR --activities ACTDIR [-o FILE.html] [--csv]:
// Argv[1] is "report". Returns the exit status: 0 done, 1 a file could not
// be read or written (the report is still complete), 2 bad usage.
int ReportMain(int Argc, char** Argv);

} // namespace kreslio
