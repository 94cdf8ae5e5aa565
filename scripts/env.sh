# Shared settings for the scripts; sourced, never run.
KIVORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KIVORA_CACHE=${KIVORA_CACHE:-$HOME/.cache/kivora}
KIVORA_BUILD=${KIVORA_BUILD:-$KIVORA_ROOT/build}
# Wine's loaders: the 64-bit one makes the prefixes and runs Wine's own tools and 64-bit programs;
# the 32-bit one (Debian's wine32) runs 32-bit programs in the same prefix, through WoW64.
# kivora_wine_loader picks the one for a program.
KIVORA_WINE=/usr/lib/wine/wine64
KIVORA_WINE32=/usr/lib/wine/wine
KIVORA_WINESERVER=/usr/lib/wine/wineserver
# Every Wine loader starts with the words of KIVORA_WINE_LAYOUT before it: they fix its Unix side's
# address layout (setarch --addr-no-randomize; the programs that Wine starts from it inherit that).
# Debian's loaders are linked at 0x7d000000 and start without a preloader, so nothing keeps the C
# library's heap, which the kernel places at random within the gigabyte above a 64-bit program,
# away from the page at 0x7ffe0000 that Wine needs for the shared user data: where the heap covers
# it, the program cannot start ("failed to map the shared user data"), now and then in a run of
# hundreds. With the layout fixed the heap starts right after the loader, always clear of it. Where
# the kernel refuses that setting (setup says so), the words are none and the loader runs as it is.
if [ -z "${KIVORA_FIXED_LAYOUT:-}" ]; then
  if setarch --addr-no-randomize true 2>/dev/null; then KIVORA_FIXED_LAYOUT=yes; else KIVORA_FIXED_LAYOUT=no; fi
  export KIVORA_FIXED_LAYOUT
fi
if [ "$KIVORA_FIXED_LAYOUT" = yes ]; then
  KIVORA_WINE_LAYOUT=(setarch --addr-no-randomize)
else
  KIVORA_WINE_LAYOUT=()
fi

# The Windows builds: "win" is the 32-bit player that ships and that the tests run; "win64" is the
# 64-bit build, built by scripts/test so that the code stays clean for both pointer sizes (the
# differences on purpose are listed in CMakeLists.txt).
kivora_triple() {
  case $1 in
    win) echo i686-w64-mingw32 ;;
    win64) echo x86_64-w64-mingw32 ;;
    *) return 1 ;;
  esac
}
# The cross-built dependencies of a triple ($1), in a folder named after the triple and a hash of the
# scripts and toolchain files that build them.
KIVORA_DEPS_HASH=$(cat "$KIVORA_ROOT"/scripts/deps/*.sh "$KIVORA_ROOT"/cmake/toolchain-*.cmake | sha256sum | cut -c1-12)
kivora_deps_of() { echo "$KIVORA_CACHE/deps-$1-$KIVORA_DEPS_HASH"; }

# Whether this machine runs 32-bit programs, which Wine's 32-bit side needs (the kernel's 32-bit
# support decides, and machines of our kind have differed): scripts/setup probes it once and records
# "yes" (the kernel runs them), "emulated" (the kernel refuses them, and runs them through the
# user-mode emulator that setup registered with it) or "no" in this file.
KIVORA_RUNS_32BIT=$KIVORA_CACHE/runs-32-bit
kivora_32bit_mode() { cat "$KIVORA_RUNS_32BIT" 2>/dev/null || echo no; }
# Prints why the 32-bit player cannot run here, or nothing when it can: this machine must run 32-bit
# programs, natively or emulated, and Wine's 32-bit side must be installed (setup installs it where
# the machine runs them, but a machine may also lack the packages).
kivora_no_32bit_reason() {
  case $(kivora_32bit_mode) in
    yes | emulated) ;;
    *) echo "this machine cannot run 32-bit programs"; return ;;
  esac
  [ -x "$KIVORA_WINE32" ] || echo "Wine's 32-bit side is not installed"
}
# Succeeds when the 32-bit player runs here through the emulator.
kivora_32bit_emulated() {
  [ "$(kivora_32bit_mode)" = emulated ] && [ -z "$(kivora_no_32bit_reason)" ]
}
# Wine's 32-bit side starts under the emulator only with the whole 32-bit address space reserved
# (else "failed to map the shared user data"); every 32-bit process inherits this. Setup calls it
# again once it has probed.
kivora_export_emulator_settings() {
  if [ "$(kivora_32bit_mode)" = emulated ]; then export QEMU_RESERVED_VA=0xffff0000; fi
}
kivora_export_emulator_settings
# The Windows build that the tests and scripts/play run: the 32-bit player wherever it runs here,
# natively or emulated; the 64-bit build where it cannot run.
kivora_run_build() {
  if [ -z "$(kivora_no_32bit_reason)" ]; then echo win; else echo win64; fi
}
# Prints why scripts/bench and the build-time programs use the 64-bit build, or nothing when they
# use the 32-bit one: they run natively (a timing under the emulator measures the emulator).
kivora_64bit_reason() {
  local reason
  reason=$(kivora_no_32bit_reason)
  if [ -n "$reason" ]; then echo "$reason"
  elif kivora_32bit_emulated; then echo "this machine runs 32-bit programs only emulated"
  fi
}
# The Windows build that runs natively here: the 32-bit one, or the 64-bit one where the 32-bit
# player cannot run or runs only emulated.
kivora_native_build() {
  if [ -z "$(kivora_64bit_reason)" ]; then echo win; else echo win64; fi
}
# The factor that the Windows tests' time limits are multiplied by for the build $1. Under the
# emulator the 32-bit player takes a test 2.5 times as long as the native 64-bit build does (the
# median), and at most 1.3 times the test's own limit (the demo's form, whose page timer keeps it
# busy after each key); 3 leaves room for a slower machine.
kivora_time_scale() {
  if [ "$1" = win ] && kivora_32bit_emulated; then echo 3; else echo 1; fi
}

# The Wine loader for the Windows program $1: the 32-bit one for a 32-bit program (its PE header's
# machine is i386), else the 64-bit one (also for names that are not files, such as "cmd.exe").
kivora_wine_loader() {
  local pe
  if [ -f "$1" ] && pe=$(od -An -tu4 -j60 -N4 -- "$1" 2>/dev/null) && [ -n "${pe// /}" ] &&
    [ "$(od -An -tx1 -j$((pe + 4)) -N2 -- "$1" 2>/dev/null | tr -d ' ')" = 4c01 ]; then
    echo "$KIVORA_WINE32"
  else
    echo "$KIVORA_WINE"
  fi
}

# Prints the program that the process $1 runs: its executable, or, where the process is the
# emulator that setup registered for 32-bit programs, the program the emulator runs (the kernel
# hands it the program's path as its first argument, after the emulator's own). Fails when there
# is no such process.
kivora_process_program() {
  local exe emulators
  exe=$(readlink "/proc/$1/exe" 2>/dev/null) || return 1
  # The link is always resolved: so is the cache's path, which may run through a symbolic link (a
  # home folder on another disk).
  emulators=$(realpath -m -- "$KIVORA_CACHE/emulator")
  case $exe in
    "$emulators"/qemu-i386-*) tr '\0' '\n' <"/proc/$1/cmdline" 2>/dev/null | sed -n 2p ;;
    *) echo "$exe" ;;
  esac
}

# Builds the C source $1, which includes no headers, into the shared library $2/lib/<multiarch>/$3 for
# each side whose C library is installed (x86_64-linux-gnu, and i386-linux-gnu where Wine's 32-bit
# side brings its C library), linked straight against that C library: "$2/\$LIB/$3" then names the
# right one to the dynamic linker of either kind. Fails when a side cannot be built.
kivora_build_preload() {
  local source=$1 dir=$2 name=$3
  mkdir -p "$dir/lib/x86_64-linux-gnu" "$dir/lib/i386-linux-gnu" || return 1
  if [ -f /lib/x86_64-linux-gnu/libc.so.6 ]; then
    gcc -O2 -fPIC -shared -nostdlib -o "$dir/lib/x86_64-linux-gnu/$name" "$source" \
      /lib/x86_64-linux-gnu/libc.so.6 || return 1
  fi
  if [ -f /lib/i386-linux-gnu/libc.so.6 ]; then
    gcc -m32 -O2 -fPIC -c -o "$dir/$name.o" "$source" &&
      ld -m elf_i386 -shared -o "$dir/lib/i386-linux-gnu/$name" "$dir/$name.o" \
        /lib/i386-linux-gnu/libc.so.6 || return 1
    rm -f -- "$dir/$name.o"
  fi
}

# Prints the folder in the cache that holds what the builder $2 made of the source $1: made once per
# version of the source, beside its place and renamed into it, so that programs started in parallel
# find either nothing or the whole of it. The builder is called with the source and the folder.
# Prints nothing when it cannot be made.
kivora_cached_build() {
  local source=$1 builder=$2 dir work hash
  hash=$(sha256sum <"$source") || return 0
  dir=$KIVORA_CACHE/$(basename "$source" .c)-${hash:0:12}
  if [ ! -d "$dir" ]; then
    mkdir -p "$KIVORA_CACHE" && work=$(mktemp -d "$dir.XXXXXX") || return 0
    "$builder" "$source" "$work" || { rm -rf -- "$work"; return 0; }
    mv -T -- "$work" "$dir" 2>/dev/null || rm -rf -- "$work"
  fi
  echo "$dir"
}

# Prints the library that scripts/wine-run preloads into Wine's loader to keep a program's exit code
# (scripts/wine-exit-code.c), as a path with "$LIB" in it (kivora_build_preload), or nothing when it
# cannot be built.
kivora_exit_code_keeper() {
  local dir
  dir=$(kivora_cached_build "$KIVORA_ROOT/scripts/wine-exit-code.c" kivora_build_exit_code_keeper)
  [ -z "$dir" ] || echo "$dir/\$LIB/wine-exit-code.so"
}
kivora_build_exit_code_keeper() { kivora_build_preload "$1" "$2" wine-exit-code.so; }

# Prints the program that keeps the process ids of ended Wine programs reserved until Wine's server
# has stopped checking for them (scripts/pid-holder.c); fails when it cannot be built.
kivora_pid_holder() {
  local dir
  dir=$(kivora_cached_build "$KIVORA_ROOT/scripts/pid-holder.c" kivora_build_pid_holder)
  [ -n "$dir" ] || { echo "pid-holder: cannot build $KIVORA_ROOT/scripts/pid-holder.c" >&2; return 1; }
  echo "$dir/pid-holder"
}
kivora_build_pid_holder() { gcc -O2 -Wall -o "$2/pid-holder" "$1"; }

# Runs the rest of the calling script under the pid holder ("hold"), unless it already runs under
# one: every Wine program below it is then reaped only once Wine's server is done with its id.
# Called with the script's own path and arguments; returns only inside the holder.
kivora_hold_pids() {
  local holder
  [ -z "${KIVORA_PID_HOLDER:-}" ] || return 0
  holder=$(kivora_pid_holder) || exit 1
  export KIVORA_PID_HOLDER=$holder
  exec "$holder" hold "$@"
}

# Runs the rest of the calling script alone in this checkout, and with a Wine prefix and server of
# its own: the commands that start Wine for a whole run and end it at their close (scripts/test,
# scripts/bench) call it, named $1, with the script's own path and arguments. They share the
# checkout's builds, so one waits for another that runs (and says so), under a lock that only the
# flock process holds, never a program that could outlive the run. Their prefix is
# build/wineprefix-run (unless KIVORA_WINEPREFIX names one): ending its server at the close ends
# nothing of a program that runs by hand meanwhile (ctest, scripts/play), which uses
# build/wineprefix. Returns only in the run that holds the lock.
kivora_run_alone() {
  local name=$1 lock=$KIVORA_BUILD/run.lock
  shift
  if [ "${KIVORA_RUN_LOCK:-}" = "$lock" ]; then
    echo "$name, pid $$, started $(date -u '+%Y-%m-%d %H:%M:%S UTC')" >"$lock.owner"
    return 0
  fi
  mkdir -p "$KIVORA_BUILD" || exit 1
  if ! flock -n "$lock" true; then
    echo "$name: waiting for the run that goes on in this checkout to end ($(cat -- "$lock.owner" 2>/dev/null || echo 'not named')): the runs of a checkout share its builds" >&2
  fi
  export KIVORA_RUN_LOCK=$lock KIVORA_WINEPREFIX=${KIVORA_WINEPREFIX:-$KIVORA_BUILD/wineprefix-run}
  exec flock -o "$lock" "$@"
}

# Sets the numbers of the requests in the protocol of the Wine that the template prefix was made
# with (its stamp names the versions) that scripts/wine-exit-code.c watches for: the first thread's
# "init first thread" (KIVORA_EXIT_START_REQUEST) and "terminate process"
# (KIVORA_EXIT_TERMINATE_REQUEST). Leaves both empty for a Wine whose protocol is not known here.
kivora_set_watched_requests() {
  local stamp field known=
  KIVORA_EXIT_START_REQUEST= KIVORA_EXIT_TERMINATE_REQUEST=
  read -r stamp <"$KIVORA_WINE_TEMPLATE/$KIVORA_WINE_STAMP" 2>/dev/null || return 0
  for field in $stamp; do
    case $field in
      wine64=8.0 | wine32=8.0 | wine64=8.0[~.]* | wine32=8.0[~.]*) known="5 7" ;;
      wine64=* | wine32=*) return 0 ;;
    esac
  done
  [ -n "$known" ] || return 0
  read -r KIVORA_EXIT_START_REQUEST KIVORA_EXIT_TERMINATE_REQUEST <<<"$known"
}

# Each working tree runs Wine in a prefix of its own (in its build folder), so that its programs and
# its wineserver never meet another tree's: a copy of the pinned template prefix that scripts/setup
# prepares in the cache. KIVORA_WINEPREFIX names another prefix to use instead (kivora_run_alone
# names the one of a whole run). The template is a 64-bit prefix with Wine's 32-bit side (its
# syswow64) where this machine runs 32-bit programs; its stamp names the Wine it was made with.
KIVORA_WINE_TEMPLATE=$KIVORA_CACHE/wineprefix-template-wow64
# The file in a prefix that holds the settings it was made with (scripts/setup writes it).
KIVORA_WINE_STAMP=.kivora-setup
export WINEPREFIX=${KIVORA_WINEPREFIX:-$KIVORA_BUILD/wineprefix}
export WINEARCH=win64
# Wine's own errors are written (a program that Wine cannot start then says why), its traces and
# notes on what it lacks are not.
export WINEDEBUG=${WINEDEBUG:--all,err+all}
# Wine's .NET and HTML engines need packages that Debian does not ship: switched off, so that Wine
# never asks to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine's Direct3D draws through GDI: under Xvfb, frames presented through OpenGL into a child window
# never reach the screen. (The video's own renderer draws without Direct3D.)
export WINE_D3D_CONFIG=${WINE_D3D_CONFIG:-renderer=gdi}
# Wine's sound driver plays into ALSA's null device: sound works silently without a sound card.
export ALSA_CONFIG_PATH=$KIVORA_ROOT/scripts/alsa-null.conf
export TZ=UTC
export LC_ALL=C.UTF-8

# The test printer that every prefix gets: Wine's PostScript driver (with the small printer
# description scripts/test-printer.ppd) printing into a file of the prefix, set as the default
# printer. A document printed there replaces the file when the document ends. Tests read the file
# at KIVORA_PRINT_FILE (the player at KIVORA_PRINT_FILE_WIN, its path inside Wine).
KIVORA_PRINTER_NAME="Kivora Test Printer"
export KIVORA_PRINT_FILE=$WINEPREFIX/drive_c/kivora-print/page.ps
export KIVORA_PRINT_FILE_WIN='C:\kivora-print\page.ps'

# The test certificate authority that every prefix trusts: made with the prefix (its key and
# certificate in this folder, never in the source tree); the Internet tests' servers present
# certificates that tests/servers/with_test_servers.sh signs with it.
export KIVORA_TEST_AUTHORITY=$WINEPREFIX/kivora-test-authority

# What a prefix's stamp holds: the template's settings, the test printer and the test authority.
kivora_prefix_stamp() {
  cat "$KIVORA_WINE_TEMPLATE/$KIVORA_WINE_STAMP"
  echo "printer=$KIVORA_PRINTER_NAME,$KIVORA_PRINT_FILE_WIN,Windows NT x86+Windows x64"
  echo "authority=kivora-test-authority,64-bit and 32-bit views"
}

# Adds the test printer to the prefix in folder $1, whose wineserver must not run: the printer
# description goes beside the driver, and the printer's driver, the printer, its port (the file)
# and the default printer go into the registry files, where Wine finds them at its next start. The
# driver is there for both environments, "Windows NT x86" (the 32-bit player's) and "Windows x64".
kivora_add_test_printer() {
  local prefix=$1 name=$KIVORA_PRINTER_NAME env driver
  local port=${KIVORA_PRINT_FILE_WIN//\\/\\\\}  # backslashes doubled in the registry files
  local print='System\\CurrentControlSet\\Control\\Print'
  local printer="$print"'\\Printers\\'"$name"
  local user='Software\\Microsoft\\Windows NT\\CurrentVersion\\'
  mkdir -p "$prefix/drive_c/kivora-print" || return 1
  # Each environment: its name, then its folder of drivers.
  for env in "Windows NT x86:w32x86" "Windows x64:x64"; do
    driver="$print"'\\Environments\\'"${env%:*}"'\\Drivers\\Version-3\\'"$name"
    mkdir -p "$prefix/drive_c/windows/system32/spool/drivers/${env#*:}/3" &&
      cp -- "$KIVORA_ROOT/scripts/test-printer.ppd" \
        "$prefix/drive_c/windows/system32/spool/drivers/${env#*:}/3/kivora-test.ppd" &&
      cat >>"$prefix/system.reg" <<EOF || return 1

[$driver]
"Configuration File"="wineps.drv"
"Data File"="kivora-test.ppd"
"Driver"="wineps.drv"
"Version"=dword:00000003
EOF
  done
  cat >>"$prefix/system.reg" <<EOF &&

[$printer]
"Attributes"=dword:00000040
"Datatype"="RAW"
"Name"="$name"
"Port"="$port"
"Print Processor"="WinPrint"
"Printer Driver"="$name"
EOF
    cat >>"$prefix/user.reg" <<EOF

[${user}Devices]
"$name"="wineps.drv,$port"

[${user}PrinterPorts]
"$name"="wineps.drv,$port,15,45"

[${user}Windows]
"device"="$name,wineps.drv,$port"
EOF
}

# Makes a new test certificate authority for the prefix in folder $1, whose wineserver must not run,
# and adds its certificate to the machine's trusted root store in the registry file: the key is the
# certificate's SHA-1 thumbprint, the value "Blob" the certificate as a serialized property
# (property 32, encoding 1, length, then the DER bytes). It goes into both views of the machine's
# software key, the 64-bit one and the one that a 32-bit program sees (Wow6432Node).
kivora_add_test_authority() {
  local prefix=$1 dir=$1/kivora-test-authority der thumb size view
  local root='Microsoft\\SystemCertificates\\Root\\Certificates'
  mkdir -p "$dir" &&
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/ca.key" -out "$dir/ca.pem" -days 3650 \
      -subj "/CN=Kivora Test Authority" -addext "basicConstraints=critical,CA:true" \
      -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null &&
    openssl x509 -in "$dir/ca.pem" -outform DER -out "$dir/ca.der" &&
    thumb=$(sha1sum "$dir/ca.der" | cut -c1-40 | tr a-f A-F) &&
    size=$(stat -c %s "$dir/ca.der") &&
    der=$(printf '20,00,00,00,01,00,00,00,%02x,%02x,%02x,%02x,' $((size & 255)) $((size >> 8 & 255)) \
            $((size >> 16 & 255)) $((size >> 24)))$(od -An -v -tx1 "$dir/ca.der" | tr -s ' \n' ',' | sed 's/^,//; s/,$//') &&
    for view in 'Software' 'Software\\Wow6432Node'; do
      cat >>"$prefix/system.reg" <<EOF || return 1

[$view\\\\$root\\\\$thumb]
"Blob"=hex:$der
EOF
    done
}

# Makes WINEPREFIX a copy of the template, with the test printer and the test authority, unless it
# already is one with the template's settings, the printer and the authority. The copy is made
# beside the prefix and renamed into place, under a lock, so that programs started in parallel (the
# build runs several) find either no prefix or a whole one.
kivora_prepare_prefix() {
  local stamp=$KIVORA_WINE_STAMP
  [ -f "$KIVORA_WINE_TEMPLATE/$stamp" ] || {
    echo "wine: the template prefix $KIVORA_WINE_TEMPLATE is missing (run scripts/setup)" >&2
    return 1
  }
  [ "$(cat "$WINEPREFIX/$stamp" 2>/dev/null)" = "$(kivora_prefix_stamp)" ] && return 0
  mkdir -p "${WINEPREFIX%/*}"
  (
    flock 8
    [ "$(cat "$WINEPREFIX/$stamp" 2>/dev/null)" = "$(kivora_prefix_stamp)" ] && exit 0
    if [ -e "$WINEPREFIX" ]; then
      echo "wine: replacing $WINEPREFIX, whose settings differ from the template's" >&2
      "$KIVORA_WINESERVER" -k 2>/dev/null || true
      rm -rf -- "$WINEPREFIX"
    fi
    rm -rf -- "$WINEPREFIX.new"
    cp -a -- "$KIVORA_WINE_TEMPLATE" "$WINEPREFIX.new" &&
      kivora_add_test_printer "$WINEPREFIX.new" &&
      kivora_add_test_authority "$WINEPREFIX.new" &&
      kivora_prefix_stamp >"$WINEPREFIX.new/$stamp" &&
      mv -- "$WINEPREFIX.new" "$WINEPREFIX"
  ) 8>"$WINEPREFIX.lock"
}

# Makes Wine ready for a run of many programs: this prefix's wineserver stays up between them, and a
# command interpreter that waits on a pipe keeps Wine's desktop process alive until kivora_stop_wine.
# That process otherwise quits a second after the last program on the desktop ends, and the program
# that needs it next waits while it starts again. (Such a program hands the desktop process its
# standard error, which that process keeps: scripts/wine-run gives each program a pipe of its own
# for it, so that no reader of a program's output waits for the desktop.) The interpreter's answer
# also tells that Wine's services are up: programs that start in parallel while a fresh wineserver
# brings them up can hang at exit.
kivora_start_wine() {
  local dir i
  "$KIVORA_WINESERVER" -p 2>/dev/null || true  # already running is fine
  dir=$(mktemp -d /tmp/kivora-desktop.XXXXXX)
  mkfifo "$dir/in"
  "${KIVORA_WINE_LAYOUT[@]}" "$KIVORA_WINE" cmd.exe <"$dir/in" >"$dir/out" 2>/dev/null &
  exec {KIVORA_DESKTOP_FD}>"$dir/in"
  echo "echo desktop-ready" >&"$KIVORA_DESKTOP_FD"
  for i in $(seq 1200); do
    grep -q 'desktop-ready' "$dir/out" && break
    sleep 0.1
  done
  grep -q 'desktop-ready' "$dir/out" || echo "wine: the desktop keeper did not answer; going on" >&2
  rm -rf -- "$dir"
}

# Starts what a whole run's Wine programs share, in this order: the X display (kivora_start_xvfb),
# this prefix (kivora_prepare_prefix), and its server with the desktop keeper (kivora_start_wine).
# A command calls it before it builds anything, since the build runs programs under Wine: the first
# of them that needs the desktop starts Wine's desktop process with the display it has, and one
# started without a display can show no window, yet the keeper would keep it for the whole run.
kivora_start_run() {
  kivora_start_xvfb && kivora_prepare_prefix && kivora_start_wine
}

# Ends every program of this prefix (and only of this prefix) and its wineserver.
kivora_stop_wine() {
  if [ -n "${KIVORA_DESKTOP_FD:-}" ]; then
    exec {KIVORA_DESKTOP_FD}>&-
    KIVORA_DESKTOP_FD=
  fi
  "$KIVORA_WINESERVER" -k 2>/dev/null || true
}

# Starts Xvfb on a display that it picks itself unless one is given; sets DISPLAY and
# KIVORA_XVFB_PID. Xvfb takes the first display whose socket it can bind and writes its number once
# it accepts connections, so two runs starting at once never pick the same display.
kivora_start_xvfb() {
  KIVORA_XVFB_PID=
  [ -n "${DISPLAY:-}" ] && return 0
  local number i
  number=$(mktemp /tmp/kivora-xvfb.XXXXXX)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  KIVORA_XVFB_PID=$!
  for i in $(seq 100); do
    if grep -qx '[0-9][0-9]*' "$number"; then
      export DISPLAY=:$(cat "$number")
      rm -f -- "$number"
      return 0
    fi
    kill -0 "$KIVORA_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f -- "$number"
  kivora_stop_xvfb
  echo "Xvfb did not start" >&2
  return 1
}

kivora_stop_xvfb() {
  [ -n "${KIVORA_XVFB_PID:-}" ] && kill "$KIVORA_XVFB_PID" 2>/dev/null
  KIVORA_XVFB_PID=
}
