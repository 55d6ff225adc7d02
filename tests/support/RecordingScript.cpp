#include "tests/support/RecordingScript.h"

std::string WriteRecordingScript(const TempFolder& folder, const std::string& relative,
                                 const std::string& log) {
    // One printf, so one append: programs started together must not interleave their lines.
    return folder.WriteScript(relative,
                              "line=\"$0\"; for a in \"$@\"; do line=\"$line [$a]\"; done\n"
                              "printf '%s show=%s\\n' \"$line\" \"${STARTSHELL_SHOW_STATE-none}\" >> '" +
                                  log + "'");
}
