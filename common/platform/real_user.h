// Who started the process: the real user, as a set-user-id program such as
// passwd still sees it after gaining the privileges of root.
#pragma once

// Whether the real user of the process is the superuser.
bool RealUserIsRoot();
