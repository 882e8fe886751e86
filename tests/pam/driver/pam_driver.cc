// A password change through libpam, as passwd would run it, for the tests of
// pam_tarvok. It prints every message of the conversation on a line of its
// own, the password the stack handed on (its pam_get_items line exports it;
// a long one as its length) and the result:
//
//   pam_driver [--uid N] [--silent] [--expired] [--scan HEX]... SERVICE USER [ANSWER]...
//
// Each ANSWER answers the next hidden prompt; "@PATH" stands for the whole
// contents of the file PATH. --uid makes the process that user first (under
// uid_wrapper, so that no privilege is needed). Each --scan names a byte
// string by the hexadecimal text of its complement; after pam_end the driver
// prints "LEFT N" for the Nth (from 0) that is still in its memory.
#include <security/pam_appl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/pam/driver/memory_scan.h"

namespace {

struct Answers {
  std::deque<std::string> left;
};

const char* StyleName(int style) {
  switch (style) {
    case PAM_PROMPT_ECHO_OFF:
      return "PROMPT";
    case PAM_PROMPT_ECHO_ON:
      return "PROMPT-ECHO";
    case PAM_ERROR_MSG:
      return "ERROR";
    case PAM_TEXT_INFO:
      return "INFO";
  }
  return "OTHER";
}

int Converse(int count, const pam_message** messages, pam_response** responses, void* data) {
  auto& answers = *static_cast<Answers*>(data);
  auto* replies = static_cast<pam_response*>(std::calloc(count, sizeof(pam_response)));
  if (replies == nullptr) return PAM_BUF_ERR;
  for (int i = 0; i < count; ++i) {
    const int style = messages[i]->msg_style;
    std::cout << StyleName(style) << ' ' << messages[i]->msg << '\n';
    if (style != PAM_PROMPT_ECHO_OFF && style != PAM_PROMPT_ECHO_ON) continue;
    if (answers.left.empty()) {
      std::cout << "NO ANSWER LEFT\n";
      for (int j = 0; j < i; ++j) std::free(replies[j].resp);
      std::free(replies);
      return PAM_CONV_ERR;
    }
    replies[i].resp = strdup(answers.left.front().c_str());
    answers.left.pop_front();
  }
  *responses = replies;
  return PAM_SUCCESS;
}

std::string Answer(const std::string& argument) {
  if (!argument.starts_with('@')) return argument;
  std::ifstream file(argument.substr(1), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  int flags = 0;
  std::vector<std::string> scans;
  for (; arg < argc && std::strncmp(argv[arg], "--", 2) == 0; ++arg) {
    const std::string option = argv[arg];
    if (option == "--uid" && arg + 1 < argc) {
      const uid_t uid = static_cast<uid_t>(std::atoi(argv[++arg]));
      if (setresuid(uid, uid, uid) != 0) {
        std::perror("setresuid");
        return 2;
      }
    } else if (option == "--silent") {
      flags |= PAM_SILENT;
    } else if (option == "--expired") {
      flags |= PAM_CHANGE_EXPIRED_AUTHTOK;
    } else if (option == "--scan" && arg + 1 < argc) {
      scans.push_back(argv[++arg]);
    } else {
      std::cerr << "unknown option " << option << '\n';
      return 2;
    }
  }
  if (argc - arg < 2) {
    std::cerr << "usage: pam_driver [--uid N] [--silent] [--expired] [--scan HEX]... SERVICE USER "
                 "[ANSWER]...\n";
    return 2;
  }
  Answers answers;
  for (int i = arg + 2; i < argc; ++i) answers.left.push_back(Answer(argv[i]));

  const pam_conv conversation{Converse, &answers};
  pam_handle_t* pamh = nullptr;
  int status = pam_start(argv[arg], argv[arg + 1], &conversation, &pamh);
  if (status != PAM_SUCCESS) {
    std::cerr << "pam_start failed: " << status << '\n';
    return 2;
  }
  status = pam_chauthtok(pamh, flags);
  if (const char* handed_on = pam_getenv(pamh, "PAM_AUTHTOK")) {
    const std::size_t length = std::strlen(handed_on);
    std::cout << "AUTHTOK ";
    if (length <= 64)
      std::cout << handed_on << '\n';
    else
      std::cout << '<' << length << " bytes>\n";
  }
  std::cout << "RESULT " << pam_strerror(pamh, status) << '\n';
  pam_end(pamh, status);
  const std::vector<bool> left = FoundInMemory(scans);
  for (std::size_t i = 0; i < left.size(); ++i)
    if (left[i]) std::cout << "LEFT " << i << '\n';
  return 0;
}
