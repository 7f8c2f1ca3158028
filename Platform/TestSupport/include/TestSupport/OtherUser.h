#pragma once
// Another local user for tests where someone else plants or swaps files: a child process that
// has given up root's rights for those of uid and gid 65534 ("nobody").
#include <sys/types.h>

#include <functional>
#include <optional>

namespace testing_support {

inline constexpr uid_t kOtherUser = 65534;

// Runs `body` in a child process as the other user and returns its result (0-255; 255 when the
// child did not end by itself, 254 when it could not become the other user). Empty when this
// process cannot become another user (it is not root): the test skips with that reason. The
// folders the child works in must let the other user in.
std::optional<int> RunAsOtherUser(const std::function<int()>& body);

}  // namespace testing_support
