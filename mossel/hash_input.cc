/*
 * Turns hash lists or word lists into 64-bit key prefixes and hands each one to the caller's sink.
 * For hash lists, the inputs are first flattened into a list of sources with a total length. One
 * reader then takes them in order, so the key kind, the count of malformed lines and the bytes
 * read carry over from source to source. Word lists go through the dictionary scan instead, where
 * each word is keyed under the kind the caller names.
 */
#include "mossel/hash_input.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "common/platform/file_descriptor.h"
#include "common/support/line_reader.h"
#include "mossel/dictionary_scan.h"
#include "mossel/hash_lines.h"
#include "mossel/messages.h"
#include "mossel/percentage.h"

namespace {

constexpr std::size_t kReadBlock = 4 << 20;
// A line longer than this is malformed; the reading skips to its end.
constexpr std::size_t kLongestLine = 1024;

struct Source {
  std::string name;
  std::string_view range;  // into name; the range-file prefix or empty
};

// The files behind the inputs, and their total length (0 when one of them
// is no regular file).
std::vector<Source> list_sources(const std::vector<std::string>& inputs, std::uint64_t& total) {
  std::vector<Source> sources;
  bool sized = true;
  total = 0;
  for (const std::string& input : inputs) {
    std::error_code error;
    if (input != "-" && std::filesystem::is_directory(input, error)) {
      std::vector<std::string> names;
      bool folders = false;
      for (const auto& entry : std::filesystem::directory_iterator(input)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.') continue;
        if (entry.is_regular_file())
          names.push_back(name);
        else
          folders = folders || entry.is_directory();
      }
      if (names.empty()) {
        throw std::runtime_error(input + ": the folder holds no range files" +
                                 (folders ? " (the folders in it are not read)" : ""));
      }
      // A directory is iterated in no particular order; sorting makes the reading order, and so
      // the line an error names first, repeatable.
      std::sort(names.begin(), names.end());
      for (const std::string& name : names) {
        sources.push_back({(std::filesystem::path(input) / name).string(), {}});
        total += std::filesystem::file_size(sources.back().name);
      }
      continue;
    }
    sources.push_back({input, {}});
    if (input == "-" || !std::filesystem::is_regular_file(input, error))
      sized = false;
    else
      total += std::filesystem::file_size(input);
  }
  // The ranges are set only now that the vector has stopped growing. Each view points into its own
  // Source's name, and a reallocation may move the characters of a short string and leave the view
  // dangling.
  for (Source& source : sources) {
    const std::string_view name(source.name);
    const std::size_t slash = name.rfind('/');
    source.range = range_prefix_of(slash == std::string_view::npos ? name : name.substr(slash + 1));
  }
  // One input without a length makes the sum useless, so a total of 0 turns the percentage off for
  // all of them.
  if (!sized) total = 0;
  return sources;
}

const char* key_name(KeyKind kind) { return kind == KeyKind::Ntlm ? "an NTLM" : "a SHA-1"; }

class HashListReader {
 public:
  HashListReader(const HashInputSettings& settings, const PrefixSink& sink, std::uint64_t total,
                 std::ostream& out, std::ostream& err)
      : m_settings(settings),
        m_sink(sink),
        m_total(total),
        m_percent(total),
        m_out(out),
        m_err(err) {
    if (settings.key) m_summary.key = *settings.key;
  }

  void Read(const Source& source) {
    FileDescriptor file = OpenInputStream(source.name);
    LineReader lines(std::move(file), kReadBlock);
    std::string_view text;
    for (;;) {
      // Once a block is used up, before the next one is read.
      if (!lines.Buffered()) ShowRead(m_readBefore + lines.Consumed());
      const LineReader::Result result = lines.NextLine(text, kLongestLine);
      if (result == LineReader::Result::End) break;
      if (result == LineReader::Result::TooLong)
        Malformed(source, lines.LineNumber(), "the line is too long");
      else if (!text.empty())
        Line(source, lines.LineNumber(), text);
    }
    // Added only when a source is finished, so the next one's share starts where this one ended:
    // after files of 300 and 200 bytes it stands at 500.
    m_readBefore += lines.Consumed();
    ShowRead(m_readBefore);
  }

  const HashInputSummary& Summary() const { return m_summary; }

 private:
  void Line(const Source& source, std::uint64_t number, std::string_view text) {
    ++m_summary.lines;
    HashLine line;
    if (const char* reason = parse_hash_line(text, source.range, line)) {
      Malformed(source, number, reason);
      return;
    }
    // The first line that parses settles the kind unless the settings name one; malformed lines
    // before it have already returned and have no say.
    if (!m_kindKnown) {
      if (!m_settings.key) m_summary.key = line.kind;
      m_kindKnown = true;
    }
    // Unlike a malformed line, a hash of the other kind ends the reading at once: the sink gets
    // bare prefixes, which no longer tell their kind, and the summary has room for one.
    if (line.kind != m_summary.key) {
      throw std::runtime_error(Where(source, number) + key_name(line.kind) + " hash among " +
                               (m_settings.key ? "the " : "") + KeyKindName(m_summary.key) +
                               " hashes" + (m_settings.key ? " that --key asks for" : ""));
    }
    // With a min_count of 1, lists without counts are accepted. Above that the limit is inclusive:
    // with 5, a line ending in ":5" is kept and one ending in ":4" is passed over.
    if (m_settings.min_count > 1) {
      if (!line.counted)
        throw std::runtime_error(Where(source, number) + "no count for --min-count to compare");
      if (line.count < m_settings.min_count) return;
    }
    ++m_summary.kept;
    m_sink.add(line.prefix);
  }

  static std::string Where(const Source& source, std::uint64_t number) {
    return source.name + ":" + std::to_string(number) + ": ";
  }

  // The sink is told of every step, even when quiet or without a total; only the printing depends
  // on these and on the percentage having grown.
  void ShowRead(std::uint64_t read) {
    m_sink.note_read(read, m_total);
    if (!m_settings.quiet && m_total > 0 && m_percent.Grew(read)) {
      print_message(m_out, MSG_LOADING_HASHES, m_percent.value());
      m_out.flush();
    }
  }

  void Malformed(const Source& source, std::uint64_t number, const char* reason) {
    // Counted before the comparison, so the first ten are reported and the eleventh throws. The
    // count runs over all sources together.
    if (++m_summary.malformed > kMalformedLinesAllowed) {
      throw std::runtime_error(Where(source, number) + reason + "; more than " +
                               std::to_string(kMalformedLinesAllowed) +
                               " malformed lines, so nothing was written");
    }
    // Sends out any progress text still held, so that it comes before the report when both streams
    // share a terminal or file.
    m_out.flush();
    m_err << Where(source, number) << reason << " (line left out)";
    end_line(m_err);
  }

  // The settings, the sink and both streams are held by reference and must outlive the reader.
  const HashInputSettings& m_settings;
  const PrefixSink& m_sink;
  std::uint64_t m_total;
  std::uint64_t m_readBefore = 0;  // the bytes of the sources read before
  Percentage m_percent;
  std::ostream& m_out;
  std::ostream& m_err;
  HashInputSummary m_summary;
  // Needed because m_summary.key starts with a valid kind and cannot itself show whether a line
  // has set it.
  bool m_kindKnown = false;
};

}  // namespace

HashInputSummary read_hash_lists(const std::vector<std::string>& inputs,
                                 const HashInputSettings& settings, const PrefixSink& sink,
                                 std::ostream& out, std::ostream& err) {
  std::uint64_t total = 0;
  const std::vector<Source> sources = list_sources(inputs, total);
  HashListReader reader(settings, sink, total, out, err);
  for (const Source& source : sources) reader.Read(source);
  // The progress text ends in a carriage return; this line end keeps the last percentage from
  // being overwritten.
  if (!settings.quiet && total > 0) end_line(out);
  return reader.Summary();
}

HashInputSummary read_word_lists(const std::vector<std::string>& inputs, KeyKind key, char skip,
                                 bool quiet, const PrefixSink& sink, std::ostream& out,
                                 std::ostream& err) {
  HashInputSummary summary;
  summary.key = key;
  for (const std::string& input : inputs) {
    const auto take = [&](const WordBatch& batch) {
      sink.note_read(batch.read, batch.total);
      for (const std::string_view word : batch.words) {
        sink.add(PasswordKeyPrefix(key, word));
        ++summary.lines;
        ++summary.kept;
      }
    };
    // No password checked is that long: the line is named and left out.
    const auto take_long = [&](LongWord& word) {
      // Counted as read but not as kept, so the two totals differ by the number of words left out
      // here.
      ++summary.lines;
      out.flush();
      err << input << ":" << word.line() << ": the word is longer than " << kMaxHeldWord
          << " bytes (line left out)";
      end_line(err);
    };
    scan_dictionary(input, skip, quiet, out, kMaxHeldWord, take, take_long);
    if (!quiet) end_line(out);
  }
  return summary;
}
