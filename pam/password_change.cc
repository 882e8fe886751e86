#include "pam/password_change.h"

#include <security/pam_ext.h>
#include <security/pam_modutil.h>

#include "common/platform/real_user.h"
#include "engine/escaped_text.h"
#include "pam/module_log.h"
#include "pam/password_verdict.h"

namespace {

// One password change as this module sees it.
class Change {
 public:
  Change(pam_handle_t* pamh, int flags, const ModuleOptions& options)
      : m_pamh(pamh),
        m_options(options),
        m_silent((flags & PAM_SILENT) != 0),
        // Root may set any password, after the message, unless it is forced
        // to change an expired one or the stack says otherwise.
        m_enforced(options.enforce_for_root || !RealUserIsRoot() ||
                   (flags & PAM_CHANGE_EXPIRED_AUTHTOK) != 0) {}

  int Preliminary();
  int Update();

 private:
  // Finds the user; false (with the status in `status`) when libpam cannot.
  bool FindUser(int& status);
  // Whether the user's passwords are screened at all.
  bool Screened() const;
  // Judges one new password; reports a refusal and returns whether it holds.
  bool Refused(const char* password);
  void Show(const std::string& text) const {
    if (!m_silent) ShowError(m_pamh, text);
  }
  void Debug(const std::string& text) const {
    if (m_options.debug) Log(m_pamh, LogLevel::Debug, text);
  }

  pam_handle_t* const m_pamh;
  const ModuleOptions& m_options;
  const bool m_silent;
  const bool m_enforced;
  std::string m_user;
  // The name as log lines show it: escaped, so that a name cannot forge or
  // break a line of the system log.
  std::string m_loggedUser;
  // Set by Refused for Update: the refusal came from a filter, not from the password.
  bool m_unusableFilter = false;
};

bool Change::FindUser(int& status) {
  const char* user = nullptr;
  status = pam_get_user(m_pamh, &user, nullptr);
  if (status != PAM_SUCCESS || user == nullptr || *user == '\0') {
    Log(m_pamh, LogLevel::Error, "cannot tell whose password is changed");
    if (status == PAM_SUCCESS) status = PAM_USER_UNKNOWN;
    return false;
  }
  m_user = user;
  m_loggedUser = EscapedText(m_user);
  return true;
}

bool Change::Screened() const {
  if (!m_options.local_users_only ||
      pam_modutil_check_user_in_passwd(m_pamh, m_user.c_str(), nullptr) == PAM_SUCCESS)
    return true;
  Debug("user " + m_loggedUser + " is not in /etc/passwd: the new password is not screened");
  return false;
}

int Change::Preliminary() {
  if (!m_enforced || m_options.on_missing == OnMissing::Allow) return PAM_SUCCESS;
  int status;
  if (!FindUser(status)) return status;
  if (!Screened()) return PAM_SUCCESS;
  Verdict verdict;
  verdict.filter = FirstUnusableFilter(m_options);
  if (verdict.filter.filter.empty()) return PAM_SUCCESS;
  verdict.refusal = Refusal::FilterUnusable;
  Show(RefusalMessage(verdict));
  Log(m_pamh, LogLevel::Error,
      "password change of user " + m_loggedUser + " refused: " + RefusalReason(verdict, m_options));
  return PAM_SERVICE_ERR;
}

bool Change::Refused(const char* password) {
  const Verdict verdict = JudgePassword(m_options, password);
  for (const FilterProblem& problem : verdict.passed_over)
    Log(m_pamh, LogLevel::Warning,
        "filter " + problem.filter +
            " cannot be used and is passed over (on_missing=allow): " + problem.reason);
  if (verdict.refusal == Refusal::None) {
    Debug("new password of user " + m_loggedUser + " accepted: about " +
          std::to_string(verdict.bits) + " bits");
    return false;
  }
  Show(RefusalMessage(verdict));
  const std::string reason = RefusalReason(verdict, m_options);
  const LogLevel level =
      verdict.refusal == Refusal::FilterUnusable ? LogLevel::Error : LogLevel::Notice;
  if (!m_enforced) {
    Log(m_pamh, level,
        "root sets the new password of user " + m_loggedUser + " although " + reason);
    return false;
  }
  Log(m_pamh, level, "new password of user " + m_loggedUser + " refused: " + reason);
  m_unusableFilter = verdict.refusal == Refusal::FilterUnusable;
  return true;
}

int Change::Update() {
  int status;
  if (!FindUser(status)) return status;
  const bool screened = Screened();
  status = PAM_AUTHTOK_ERR;
  // A refused password and a failed second entry each use up one try. With retry=3, two refusals
  // and one mismatch end in PAM_MAXTRIES; with retry=1 the status of the single failure is
  // returned.
  for (std::uint32_t attempt = 0; attempt < m_options.retry; ++attempt) {
    const char* password = nullptr;
    status = pam_get_authtok_noverify(m_pamh, &password, nullptr);
    if (status != PAM_SUCCESS) {
      Debug("no new password: " + std::string(pam_strerror(m_pamh, status)));
      return status;
    }
    if (screened && Refused(password)) {
      // Clears the stored password; otherwise the next round would be handed the refused one again
      // instead of asking. `password` points to libpam's own copy and must not be used after this.
      pam_set_item(m_pamh, PAM_AUTHTOK, nullptr);
      // Asking again does not mend a filter.
      if (m_unusableFilter) return PAM_SERVICE_ERR;
      status = PAM_AUTHTOK_ERR;
      continue;
    }
    // The second entry is asked for only once the password has passed, so nobody retypes one that
    // is then refused.
    status = pam_get_authtok_verify(m_pamh, &password, nullptr);
    if (status == PAM_SUCCESS) return PAM_SUCCESS;
    pam_set_item(m_pamh, PAM_AUTHTOK, nullptr);
  }
  // With one try the user learns the reason; with more, that they ran out.
  return m_options.retry > 1 ? PAM_MAXTRIES : status;
}

}  // namespace

int ChangePassword(pam_handle_t* pamh, int flags, const ModuleOptions& options) {
  Change change(pamh, flags, options);
  // libpam makes the two passes as separate calls, so each gets a fresh Change and nothing carries
  // over.
  return (flags & PAM_PRELIM_CHECK) != 0 ? change.Preliminary() : change.Update();
}
