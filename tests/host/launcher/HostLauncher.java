import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Paths;

/**
 * Starts the host test the way Android starts an app: the host's classes
 * (args[0]) live in a class loader of their own, not in the system class
 * loader, which is all a thread attached from native code can see.
 */
public final class HostLauncher {
    private HostLauncher() {}

    public static void main(String[] args) throws Exception {
        URL classes = Paths.get(args[0]).toUri().toURL();
        try (URLClassLoader app = new URLClassLoader(new URL[] {classes}, HostLauncher.class.getClassLoader())) {
            Method main = app.loadClass("com.fernox.vantorel.TestDriver").getMethod("main", String[].class);
            main.invoke(null, (Object) new String[0]);
        }
    }
}
