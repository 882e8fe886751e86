// The string table of mossel and the printing of its numbered messages,
// whose printf-style directives Boost.Format fills in.
#pragma once

#include <boost/format.hpp>

#include <ostream>
#include <string>
#include <string_view>

enum MessageId : int {
  MSG_WORDS_NEEDED = 2,       // "Found %lu words. Filter of %lu bytes needed"
  MSG_ANALYZING = 3,          // "Analizing dictionary..."
  MSG_FILLING_PROGRESS = 4,   // "Filling filter... %i%% done" + carriage return
  MSG_FOUND = 5,              // "%s : Found"
  MSG_NOT_FOUND = 6,          // "%s : Not found"
  MSG_SKIPPING = 11,          // "Skipping: %s"
  MSG_LOADING_PROGRESS = 12,  // "Loading words... %i%% done" + carriage return
  MSG_WORDS_LOADED = 13,      // "%i words were loaded"
  MSG_LOADING_HASHES = 20,    // "Loading hashes... %i%% done" + carriage return
  MSG_HASHES_LOADED = 21,     // "%lu distinct hashes were loaded from %lu lines"
  MSG_WRITING_PROGRESS = 22,  // "Writing filter... %i%% done" + carriage return
};

// The text of string-table entry `id`. An id without an entry throws
// SystemError (ENOMSG), as loading a missing string resource fails.
std::string load_message(int id);

// Prints message `id` with `args` filled in, without a line end.
template <typename... Args>
void print_message(std::ostream& out, int id, const Args&... args) {
  boost::format format(load_message(id));
  ((void)(format % args), ...);
  out << format;
}

// The stream word that marks a stream whose lines are shown as soon as they
// end (a console on a terminal, the error stream).
int line_flush_index();

// Ends a printed line, flushing a stream marked with line_flush_index so the
// line is shown at once. Other streams pass the text on in blocks: a flush
// per line would cost more than the work behind it when millions of words
// are listed into a file or a pipe.
inline void end_line(std::ostream& out) {
  out.put('\n');
  if (out.iword(line_flush_index()) != 0) out.flush();
}

// A message with one "%s" directive, formatted once around a marker so that
// printing it for millions of words costs two copies instead of a parse.
class WordMessage {
 public:
  explicit WordMessage(int id);
  // Prints the message for `word` and ends the line.
  void print_line(std::ostream& out, std::string_view word) const {
    m_line.assign(m_before).append(word).append(m_after);
    out.write(m_line.data(), static_cast<std::streamsize>(m_line.size()));
    end_line(out);
  }

 private:
  std::string m_before;
  std::string m_after;
  mutable std::string m_line;  // reused, so a line costs no allocation
};
