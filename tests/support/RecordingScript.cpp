#include "tests/support/RecordingScript.h"

std::string WriteRecordingScript(const TempFolder& folder, const std::string& relative,
                                 const std::string& log) {
    return folder.WriteScript(relative,
                              "{ printf '%s' \"$0\"; for a in \"$@\"; do printf ' [%s]' \"$a\"; done\n"
                              "  printf ' show=%s\\n' \"${STARTSHELL_SHOW_STATE-none}\"; } >> '" +
                                  log + "'");
}
