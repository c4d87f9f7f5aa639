/*
 * Builds the one shared notice object on its first use.
 */
#include "channels/ConnectionNotices.h"

namespace channels {

ConnectionNotices& notices()
{
    static ConnectionNotices instance;
    return instance;
}

}  // namespace channels
