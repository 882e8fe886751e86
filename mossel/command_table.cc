#include "mossel/command_table.h"

#include "mossel/commands.h"
#include "mossel/console.h"
#include "mossel/options.h"

namespace {

using Options = MosselOptions;

// Writers wait for each other unless told not to; what they have to say
// about it goes to the error stream.
WriterPolicy writer_policy(const Options& options) {
  return {!options.Given("no-wait"), options.Given("quiet"), &console_err};
}

// Without -O only the commands over the whole array (a dictionary, info's bit count) load it.
constexpr MosselCommand kCommands[] = {
    {"check-word", false,
     [](const Options& options, bool in_memory, std::ostream& out) {
       return check_word(options.filter, options.words, options.Given("quiet"), in_memory, out,
                         options.served);
     }},
    {"insert-word", false,
     [](const Options& options, bool in_memory, std::ostream&) {
       return insert_word(options.filter, options.words, in_memory, writer_policy(options));
     }},
    {"create-empty", false,
     [](const Options& options, bool in_memory, std::ostream&) {
       return create_empty(options.filter, options.elements, options.Given("compatible"), in_memory,
                           writer_policy(options));
     }},
    {"create-from-dict", true,
     [](const Options& options, bool in_memory, std::ostream& out) {
       return create_from_dict(options.filter, options.dictionary, options.Given("compatible"),
                               options.Given("quiet"), options.skip, in_memory, out,
                               writer_policy(options));
     }},
    {"create-from-hashes", false,
     [](const Options& options, bool, std::ostream& out) {
       return create_from_hashes(options.filter, options.hash_set, out, console_err,
                                 writer_policy(options));
     }},
    // Reads no filter, yet the option checks ask for one as for every command.
    {"count-in-dict", false,
     [](const Options& options, bool, std::ostream& out) {
       return count_in_dict(options.dictionary, options.Given("compatible"), options.Given("quiet"),
                            options.skip, out);
     }},
    {"check-dict", true,
     [](const Options& options, bool in_memory, std::ostream& out) {
       return check_dict(options.filter, options.dictionary, options.Given("quiet"), options.skip,
                         in_memory, out, options.served);
     }},
    {"info", true,
     [](const Options& options, bool in_memory, std::ostream& out) {
       return info(options.filter, options.Given("quiet"), in_memory, out, options.served);
     }},
};

}  // namespace

std::span<const MosselCommand> mossel_commands() { return kCommands; }
