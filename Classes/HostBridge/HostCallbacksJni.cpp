// The native side of the library the host loads: JNI_OnLoad, which makes the
// host's two classes the target of the game's outward calls, and the
// functions the host's Java classes call, exported under the JNI naming
// convention for com.fernox.vantorel.Halvorin and ParseManager. Each hands
// its arguments, strings as std::string, over to HostCallbacks.
#include <jni.h>

#include "HostBridge/HostCallbacks.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "jni_host_calls.h"

extern "C" {

// The host's classes are looked up here, on the thread that loads the
// library, where the host's class loader is in reach.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return engine::installJniHost(vm, {JavaCPPWrapper::halvorinClass, JavaCPPWrapper::parseManagerClass});
}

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
    return HostCallbacks::setParseUserData(engine::jniString(env, id, "setParseUserData", "id"), score);
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_ParseManager_setFbUserData(JNIEnv* env, jobject, jstring id,
                                                                           jstring name) {
    return HostCallbacks::setFbUserData(engine::jniString(env, id, "setFbUserData", "id"),
                                        engine::jniString(env, name, "setFbUserData", "name"));
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_ParseManager_populateFriends(JNIEnv*, jobject, jint status) {
    return HostCallbacks::populateFriends(status);
}

JNIEXPORT jint JNICALL Java_com_fernox_vantorel_ParseManager_resetFriend(JNIEnv*, jobject, jint which) {
    return HostCallbacks::resetFriend(which);
}

}  // extern "C"
