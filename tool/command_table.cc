#include "tool/command_table.h"

#include "tool/commands.h"
#include "tool/options.h"

namespace {

using Options = MosselOptions;

// Without -O the bit array stays on disk for a command that touches a few of
// its bits, and is loaded for one that reads or writes all of it: a whole
// dictionary, or info's count of the set bits.
constexpr MosselCommand kCommands[] = {
    {"check-word", false,
     [](const Options& options, bool in_memory, std::ostream& out) {
       return check_word(options.filter, options.words, options.Given("quiet"), in_memory, out);
     }},
    {"insert-word", false,
     [](const Options& options, bool in_memory, std::ostream&) {
       return insert_word(options.filter, options.words, in_memory);
     }},
    {"create-empty", false,
     [](const Options& options, bool in_memory, std::ostream&) {
       return create_empty(options.filter, options.elements, options.Given("compatible"),
                           in_memory);
     }},
    {"create-from-dict", true,
     [](const Options& options, bool in_memory, std::ostream& out) {
       return create_from_dict(options.filter, options.dictionary, options.Given("compatible"),
                               options.Given("quiet"), options.skip, in_memory, out);
     }},
    // Needs no filter; its option still names one, like every command's.
    {"count-in-dict", false,
     [](const Options& options, bool, std::ostream& out) {
       return count_in_dict(options.dictionary, options.Given("compatible"), options.Given("quiet"),
                            options.skip, out);
     }},
    {"check-dict", true,
     [](const Options& options, bool in_memory, std::ostream& out) {
       return check_dict(options.filter, options.dictionary, options.Given("quiet"), options.skip,
                         in_memory, out);
     }},
    {"info", true,
     [](const Options& options, bool in_memory, std::ostream& out) {
       return info(options.filter, options.Given("quiet"), in_memory, out);
     }},
};

}  // namespace

std::span<const MosselCommand> mossel_commands() { return kCommands; }
