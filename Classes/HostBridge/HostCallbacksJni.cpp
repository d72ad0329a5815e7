// The native functions the host's Java classes call, exported under the JNI
// naming convention for com.fernox.vantorel.Halvorin and ParseManager. Each
// converts its arguments and hands over to HostCallbacks.
#ifdef VANTOREL_HAS_JNI

#include <jni.h>

#include <string>
#include <vector>

#include "HostBridge/HostCallbacks.h"
#include "engine/log.h"

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A Java string as standard UTF-8 (JNI's own UTF form is not: it splits
// characters outside the basic plane, as in emoji names, into two). A lone
// surrogate becomes U+FFFD. The host may pass null: it is taken as empty.
std::string hostString(JNIEnv* env, jstring text, const char* callback, const char* argument) {
    if (!text) {
        engine::log("HOST: %s got a null %s, taken as empty", callback, argument);
        return {};
    }
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    std::string result;
    result.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        bool high = c >= 0xD800 && c < 0xDC00;
        bool lowNext = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        if (high && lowNext) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[++i]) - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        appendUtf8(result, c);
    }
    return result;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_Halvorin_setNewVersionCheck(JNIEnv*, jobject, jint value) {
    return HostCallbacks::setNewVersionCheck(value);
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_Halvorin_videoCompleted(JNIEnv*, jobject) {
    return HostCallbacks::videoCompleted();
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_Halvorin_videoCompletedCppCallback(JNIEnv*, jobject,
                                                                                   jint amount) {
    return HostCallbacks::videoCompletedCppCallback(amount);
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_Halvorin_socialCompletedCppCallback(JNIEnv*, jobject,
                                                                                    jint amount) {
    return HostCallbacks::socialCompletedCppCallback(amount);
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_Halvorin_fbFriendSentCppCallback(JNIEnv*, jobject) {
    return HostCallbacks::fbFriendSentCppCallback();
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_ParseManager_getDbScore(JNIEnv*, jobject, jint score) {
    return HostCallbacks::getDbScore(score);
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_ParseManager_setUserStateLocally(JNIEnv*, jobject,
                                                                                 jint state) {
    return HostCallbacks::setUserStateLocally(state);
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_ParseManager_setParseUserData(JNIEnv* env, jobject,
                                                                              jstring id, jint score) {
    return HostCallbacks::setParseUserData(hostString(env, id, "setParseUserData", "id"), score);
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_ParseManager_setFbUserData(JNIEnv* env, jobject, jstring id,
                                                                           jstring name) {
    return HostCallbacks::setFbUserData(hostString(env, id, "setFbUserData", "id"),
                                        hostString(env, name, "setFbUserData", "name"));
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_ParseManager_populateFriends(JNIEnv*, jobject, jint status) {
    return HostCallbacks::populateFriends(status);
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_ParseManager_resetFriend(JNIEnv*, jobject, jint which) {
    return HostCallbacks::resetFriend(which);
}

}  // extern "C"

#endif  // VANTOREL_HAS_JNI
