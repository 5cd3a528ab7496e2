// The game's cases for every engine (cases.mjs), in Chromium.
import { engineCases } from "./cases.mjs";

engineCases("chromium");
