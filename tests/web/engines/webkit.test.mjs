// The game's cases for every engine (cases.mjs), in WebKitGTK's MiniBrowser.
import { engineCases } from "./cases.mjs";

engineCases("webkit");
